/*
 * Builds a small fixed-size dialog with two instructions, a check box and two buttons, and hands
 * out one shared instance of it. The check box writes a preference, OK accepts the dialog, and the
 * other button opens the address from HelpPage. Nothing here reads the preference back, so the
 * caller of GetVTLiveHelp decides whether to show the window.
 */
#include "publish/vtlivehelp.h"

#include "foundation/systemcalls.h"
#include "prefs/prefs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

using namespace Qt::StringLiterals;

VTLiveHelp::VTLiveHelp()
    : mStaticText1(new QLabel(this))
    , mDontShowAgainBox(new QCheckBox(u"Don't show this message again."_s, this))
    , mPushButton1(new QPushButton(u"OK"_s, this))
    , mPushButton2(new QPushButton(u"More Help..."_s, this))
{
    setWindowTitle(u"Web Export Instructions"_s);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(580, 157);
    mStaticText1->setText(u"1. Copy the exported folder to your website.\n"
                          "2. Add a link to your new quiz, so that you can get to it from other pages on your "
                          "website.  You can just reference the folder itself, since it contains an index.html file."_s);
    mStaticText1->setWordWrap(true);
    mStaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mStaticText1->setGeometry(20, 14, 540, 68);
    mDontShowAgainBox->setGeometry(20, 90, 540, 20);
    mPushButton1->setGeometry(480, 122, 80, 24);
    mPushButton1->setDefault(true);
    mPushButton2->setGeometry(20, 122, 110, 24);
    // Keeps Enter on OK: an auto-default button would become the default as soon as it had the
    // focus.
    mPushButton2->setAutoDefault(false);

    // The clicked signal comes from the user only, so setting the box from code writes no
    // preference.
    connect(mDontShowAgainBox, &QCheckBox::clicked, this,
            [](bool checked) { Prefs::Set(u"HideWebExportHelpDialog"_s, false, checked); });
    connect(mPushButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(mPushButton2, &QPushButton::clicked, this, [] { Globals::OpenURL(HelpPage()); });
}

QUrl VTLiveHelp::HelpPage()
{
    return QUrl(u"https://veltrane.example/help/web-export"_s);
}

VTLiveHelp* GetVTLiveHelp()
{
    // The pointer clears itself when the dialog is deleted, and the next call then makes a new
    // one.
    static QPointer<VTLiveHelp> instance;
    if (!instance)
        instance = new VTLiveHelp;
    return instance;
}
