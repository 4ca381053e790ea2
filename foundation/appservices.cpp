#include "foundation/appservices.h"

#include <cstdio>

namespace {

class HeadlessApp final : public AppServices
{
public:
    void ShowErrorMessageBox(const QString& message) override
    {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    }
    bool IsOSX() override { return true; }
    void RevealFileInFinder(const QString&) override {}
    QWidget* GetTopDocumentWindow() const override { return nullptr; }
};

HeadlessApp gHeadlessApp;
AppServices* gApp = nullptr;

} // namespace

AppServices& CoreApp()
{
    return gApp ? *gApp : gHeadlessApp;
}

void SetCoreApp(AppServices* app)
{
    gApp = app;
}
