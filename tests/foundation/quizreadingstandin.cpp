// The application gives the foundation the open's reading of a package; its tests stand in for it:
// a package holds a quiz where its "quiz.xml" is a plain file whose text begins an element, as a
// document cut short after its first bytes still does.
#include "foundation/versioncontent.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class QuizReadingStandIn : public ::testing::Environment
{
public:
    void SetUp() override
    {
        VersionContent::SetQuizReading([](const QString& folder) {
            const QString document = folder + QStringLiteral("/quiz.xml");
            QFile file(document);
            if (!QFileInfo(document).isFile() || QFileInfo(document).isSymLink())
                return VersionContent::Quiz::None;
            if (!file.open(QIODevice::ReadOnly))
                return VersionContent::Quiz::Unread;
            return file.read(64).trimmed().startsWith('<') ? VersionContent::Quiz::Readable : VersionContent::Quiz::None;
        });
    }
    void TearDown() override { VersionContent::SetQuizReading({}); }
};

[[maybe_unused]] ::testing::Environment* const gStandIn = ::testing::AddGlobalTestEnvironment(new QuizReadingStandIn);

} // namespace
