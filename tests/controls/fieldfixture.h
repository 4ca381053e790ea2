#pragma once

#include "tests/support/appfixture.h"
#include "tests/controls/fakecontrolswindow.h"

#include <QString>
#include <QVBoxLayout>

#include <memory>
#include <ostream>

class Question;

// A fake document window with real quiz and undo state, for tests of the text fields. The
// window is not shown until a test asks; ShowWindow brings it to the front and waits until it
// is active, so that keys reach the menus as in a document window.
class FieldFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new field of type T in the window's content, below the earlier ones.
    template <class T>
    T* AddField()
    {
        auto* field = new T;
        mLayout->addWidget(field);
        return field;
    }
    void ShowWindow();
    // Appends a question with that HTML text and makes it current.
    std::shared_ptr<Question> AddCurrentQuestion(const QString& html);
    // Undo steps recorded in the window's undo state, counted by undoing and redoing them all;
    // a test reads it last, as redone actions merge no more.
    int UndoSteps() const;

    std::unique_ptr<FakeControlsWindow> mWindow;
    QVBoxLayout* mLayout = nullptr;
};

// Waits, within a bound, until the widget is the application's focus widget.
bool WaitForFocus(QWidget* widget);

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
