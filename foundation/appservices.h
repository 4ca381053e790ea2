#pragma once

#include <QString>

class EventSuppressor;
class QWidget;

// What the core layers need of the single application object. The application
// shell implements it and registers itself at start-up; tests register a fake.
// Until something is registered, a headless stand-in answers (messages go to stderr).
class AppServices
{
public:
    virtual ~AppServices() = default;

    // Shows a modal error box with the message unchanged; returns when it is closed.
    virtual void ShowErrorMessageBox(const QString& message) = 0;
    // True where the platform has the window modified mark and proxy icon.
    virtual bool IsOSX() = 0;
    // Reveals the file in the desktop's file manager (deferred by the application).
    virtual void RevealFileInFinder(const QString& path) = 0;
    // The front-most shown document or results window, null without one: the window a notice
    // about the user's work belongs to.
    virtual QWidget* GetTopDocumentWindow() const = 0;

    // Not owned; the application object creates it in its Open event. The suppressor works on
    // widgets and is built in foundation_widgets; the core only carries the pointer.
    EventSuppressor* mEventSuppressor = nullptr;
    // How many words of a TEA key the cipher uses (0, 1, 2 or 4).
    int mEncryptionKeyLength = 2;
};

// The registered application object (never null).
AppServices& CoreApp();
// Registers the application object; nullptr restores the headless stand-in. Not owned.
void SetCoreApp(AppServices* app);
