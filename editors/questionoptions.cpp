/*
 * Builds a fixed-size panel for choosing instructions entirely in its constructor: a caption,
 * three radio buttons, an edit button and a text field. Each control is a child of the panel, so
 * Qt deletes them with it. The panel connects no signals; callers reach the controls through the
 * accessors.
 */
#include "editors/questionoptions.h"

#include "controls/uberbevelbutton.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

QuestionOptions::QuestionOptions(QWidget* parent)
    : QWidget(parent)
{
    resize(300, 211);
    mStaticText1 = new QLabel(u"Instructions:"_s, this);
    mStaticText1->setGeometry(20, 14, 100, 20);
    const QString captions[3] = {u"None"_s, u"Standard"_s, u"Custom"_s};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons of one parent form one exclusive group.
        mInstructionsSelect[i] = new QRadioButton(captions[i], this);
        // The tops come to 46, 78 and 110, so the Edit button at 76 sits beside "Standard".
        mInstructionsSelect[i]->setGeometry(44, 46 + 32 * i, 100, 20);
    }
    mInstructionsSelect[0]->setChecked(true);
    mBevelButton1 = new UberBevelButton(this);
    mBevelButton1->setText(u"Edit..."_s);
    QFont captionFont = mBevelButton1->font();
    captionFont.setPixelSize(12); // Mac points, a pixel each
    mBevelButton1->setFont(captionFont);
    mBevelButton1->setGeometry(156, 76, 60, 22);
    mEditField1 = new QPlainTextEdit(this);
    mEditField1->setGeometry(65, 142, 215, 49);
    mEditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    setTabOrder(mInstructionsSelect[0], mInstructionsSelect[1]);
    setTabOrder(mInstructionsSelect[1], mInstructionsSelect[2]);
    setTabOrder(mInstructionsSelect[2], mBevelButton1);
    setTabOrder(mBevelButton1, mEditField1);
}
