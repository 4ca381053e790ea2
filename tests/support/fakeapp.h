#pragma once

#include "foundation/appservices.h"

#include <QStringList>

// Records what the core asked of the application object.
class FakeApp final : public AppServices
{
public:
    void ShowErrorMessageBox(const QString& message) override { mErrorMessages.append(message); }
    bool IsOSX() override { return mIsOSX; }
    void RevealFileInFinder(const QString& path) override { mRevealed.append(path); }
    QWidget* GetTopDocumentWindow() const override { return nullptr; }

    QStringList mErrorMessages;
    QStringList mRevealed;
    bool mIsOSX = true;
};

// Registers a FakeApp for the life of a test.
class ScopedFakeApp
{
public:
    ScopedFakeApp();
    ~ScopedFakeApp();
    FakeApp* operator->() { return &mApp; }
    FakeApp& get() { return mApp; }

private:
    FakeApp mApp;
};
