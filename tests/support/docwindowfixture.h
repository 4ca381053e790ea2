#pragma once

#include "tests/support/applicationfixture.h"

#include <QPointer>

class MainWindow;
class Quiz;
namespace Globals {
enum class AnswerType : qint32;
}

// A run of the application whose document windows are made through the shell, with the
// beep counted and the actions' emphasis pauses skipped.
class DocWindowFixture : public ApplicationFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new, shown document window from App().HandleNew().
    MainWindow* NewWindow();
    // Inserts questions of the kind whose texts are the given ones, through the window's insertion.
    void AddQuestions(MainWindow* window, const QStringList& texts, Globals::AnswerType type);
    // The question texts of the quiz in order.
    static QStringList Texts(Quiz& quiz);
    // The rows of the window's question list.
    static QStringList Rows(MainWindow* window);

    int mBeeps = 0;
};
