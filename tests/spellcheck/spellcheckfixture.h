#pragma once

#include "tests/spelling/qstringprinter.h"
#include "tests/support/docwindowfixture.h"

#include <QString>
#include <QStringList>

class QWidget;

// Document windows made through the shell, with their real editors, and a quiz that holds a
// question of every kind.
class SpellcheckFixture : public DocWindowFixture
{
protected:
    void SetUp() override;

    // A window (explanations shown) whose quiz holds, in this order: multiple choice with two
    // options, true or false, short answer, fill in the blanks, cloze, essay and title text. The
    // first question's HTML has a "&quot;" entity, a line break and a character outside the
    // Basic Multilingual Plane.
    MainWindow* EveryKindWindow();
    // A window whose quiz holds one essay question of each HTML text.
    MainWindow* EssayWindow(const QStringList& htmlTexts);

    // The plain text a field of the editors shows: an UberEditField or a choice cell's editor.
    static QString FieldText(QWidget* field);
    static QString SelectedText(QWidget* field);
    // The question texts of the window's quiz as plain text.
    static QStringList PlainTexts(MainWindow* window);
};
