#pragma once

#include "tests/support/docwindowfixture.h"

#include "app/windowparent.h"
#include "prefs/datalistener.h"
#include "prefs/quizsettings.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QQueue>

class QLineEdit;
class QuizSettingsWindow;

// Records every write to a store, in order.
class StoreSpy : public DataListener
{
public:
    void DataChanged(Data*, const QString& key, const QVariant&, const QVariant& newValue) override
    {
        mWrites.append({key, newValue});
    }
    void AllListenersNotifiedOfChange() override {}
    QStringList Keys() const;

    QList<QPair<QString, QVariant>> mWrites;
};

// An opener that records the windows that told it they closed.
class FakeOpener : public QObject, public WindowParent
{
public:
    void ChildWindowClosing(QWidget* window) override { mClosed.append(window); }
    QList<QWidget*> mClosed;
};

// Settings windows on the running application: on a store of the test's own, or made by the
// shell for document windows. The password confirmation is scripted: each request is recorded
// and answered from mConfirmAnswers (empty: confirmed).
class SettingsFixture : public DocWindowFixture
{
protected:
    void TearDown() override;
    // The settings windows of the run ask for password confirmation as scripted.
    AppParts RunParts() override;

    // A new window on the store, opened by mOpener, shown and active; the spy hears the store
    // from before the window is made.
    QuizSettingsWindow* OpenWindow(QuizSettings& store);
    QuizSettingsWindow* OpenWindow() { return OpenWindow(mStore); }
    // Types the text into the field, replacing what it holds.
    void TypeInto(QLineEdit* field, const QString& text);
    // Moves the focus from the field to the next control with Tab, as the user does, and lets
    // the field's lost-focus handler run.
    void TabOutOf(QWidget* field);

    QuizSettings mStore{QString()};
    StoreSpy mSpy;
    FakeOpener mOpener;
    QStringList mConfirmRequests;
    QQueue<bool> mConfirmAnswers;
    QPointer<QuizSettingsWindow> mWindow;
};
