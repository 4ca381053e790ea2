#include "foundation/filefailure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <string>

using namespace Qt::StringLiterals;

namespace {

FileFailure InFolder(int error)
{
    FileFailure failure;
    failure.Record(error, u"/home/t/Quizzes"_s);
    return failure;
}

FileFailure Reading(int error)
{
    FileFailure failure;
    failure.RecordReading(error, u"/home/t/Unit 3.vtdp/quiz.xml"_s);
    return failure;
}

FileFailure ReadingFolder(int error)
{
    FileFailure failure;
    failure.RecordReadingFolder(error, u"/home/t/Unit 3.vtdp/multimedia"_s);
    return failure;
}

} // namespace

// Each cause is told as what it is, naming the folder written in or the file read.
TEST(FileFailure, TellsEachCauseInItsOwnWordsNamingTheFolderOrFile)
{
    struct Case { const char* name; FileFailure failure; QString told; };
    const Case kCases[] = {
        {"no permission", InFolder(EACCES), u"there is no permission to write in the folder \"/home/t/Quizzes\""_s},
        {"full disk", InFolder(ENOSPC), u"the disk is full (the folder \"/home/t/Quizzes\")"_s},
        {"quota", InFolder(EDQUOT),
         u"the disk space allowed to this user is used up (the folder \"/home/t/Quizzes\")"_s},
        {"path too long", InFolder(ENAMETOOLONG),
         u"a path in the folder \"/home/t/Quizzes\" would be longer than the system allows"_s},
        {"read-only disk", InFolder(EROFS), u"the folder \"/home/t/Quizzes\" is on a disk that can only be read"_s},
        {"unreadable file", Reading(EACCES), u"there is no permission to read the file \"/home/t/Unit 3.vtdp/quiz.xml\""_s},
        {"link loop", Reading(ELOOP),
         u"the file \"/home/t/Unit 3.vtdp/quiz.xml\" is a symbolic link that leads round in a circle"_s},
        {"missing file", Reading(ENOENT), u"the file \"/home/t/Unit 3.vtdp/quiz.xml\" does not exist"_s},
        {"disk error", Reading(EIO),
         u"the disk could not be read or written (the file \"/home/t/Unit 3.vtdp/quiz.xml\")"_s},
        {"unreadable folder", ReadingFolder(EACCES),
         u"there is no permission to read the folder \"/home/t/Unit 3.vtdp/multimedia\""_s},
        {"disk error in a folder", ReadingFolder(EIO),
         u"the disk could not be read or written (the folder \"/home/t/Unit 3.vtdp/multimedia\")"_s},
        {"no cause given", InFolder(0), u"the disk could not be read or written (the folder \"/home/t/Quizzes\")"_s},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.failure.Describe(), c.told);
    }
}

// A cause the program has no words of its own for is still told in English, whatever the language
// of the system's messages.
TEST(FileFailure, ACauseWithoutWordsOfItsOwnIsToldInEnglishUnderAnyLocale)
{
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale on this system";
    const QString told = InFolder(EHOSTUNREACH).Describe();
    const QString exists = InFolder(EEXIST).Describe();
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_EQ(told, u"no route to host (the folder \"/home/t/Quizzes\")"_s);
    EXPECT_EQ(exists, u"an item of that name is already there (the folder \"/home/t/Quizzes\")"_s);
}
