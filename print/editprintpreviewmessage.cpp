#include "print/editprintpreviewmessage.h"

#include "prefs/prefs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

EditPrintPreviewMessage::EditPrintPreviewMessage(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Print Preview Editing"_s);
    setFixedSize(476, 103);

    mStaticText1 = new QLabel(u"Changes made in this window will only affect the current printing session "
                              "and are not saved."_s, this);
    mStaticText1->setWordWrap(true);
    mStaticText1->setGeometry(20, 14, 436, 37);

    mCheckBox1 = new QCheckBox(u"Don't show this message again."_s, this);
    mCheckBox1->setGeometry(20, 63, 238, 20);
    connect(mCheckBox1, &QCheckBox::clicked, this,
            [](bool checked) { Prefs::Set(u"HideEditPrintPreviewMessage"_s, false, checked); });

    mPushButton1 = new QPushButton(u"OK"_s, this);
    mPushButton1->setGeometry(376, 63, 80, 20);
    mPushButton1->setDefault(true);
    connect(mPushButton1, &QPushButton::clicked, this, &QDialog::accept);
}
