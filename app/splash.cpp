/*
 * Builds one fixed-size window that appears either as a short splash with a closing timer or as a
 * taller About box with buttons. Callers get it from the accessor, which makes it on demand and
 * remembers it, and then call one of the two show methods. Both variants hold the same controls at
 * fixed positions; only the height and the timer differ. Closing goes through done(), which drops
 * the remembered pointer, so the next call to the accessor builds a fresh window.
 */
#include "app/splash.h"

#include "app/resourcefiles.h"
#include "foundation/appinfo.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWidth = 626;
constexpr int kSplashHeight = 326;            // the buttons lie below this line
// 326 + 47 = 373, which takes in both buttons: they begin at 333 and 337 and are 20 high, so the
// lower one ends at 357.
constexpr int kAboutHeight = kSplashHeight + 47;
constexpr int kAutoHideMs = 1200;
const QRect kInfoPanelRect(320, 172, 293, 156);

// The window that Splash() hands out, or null. A QPointer also turns null by itself if the window
// is destroyed. The word "class" is needed because the function of the same name hides the type.
QPointer<class Splash> gOpenSplash;

const QColor kGrey(0x88, 0x88, 0x88);

// Font sizes are Mac points, which are pixels at the Mac's 72 dots per inch.
QFont NamedFont(const QString& family, int size, bool bold = false)
{
    QFont font(family);
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Keeps the family of the application's font and changes only its size, where NamedFont picks the
// family too.
QFont SmallSystemFont(int size)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    return font;
}

QLabel* MakeText(QWidget* parent, const QRect& rect, const QString& text, const QFont& font,
                 const QColor& colour, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

// A null image leaves an empty label of the same size. The picture is not scaled: it sits at the
// top left, and whatever exceeds the rectangle is cut off.
QLabel* MakeCanvas(QWidget* parent, const QRect& rect, const QImage& backdrop)
{
    auto* canvas = new QLabel(parent);
    canvas->setGeometry(rect);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvas->setFocusPolicy(Qt::NoFocus);
    if (!backdrop.isNull())
        canvas->setPixmap(QPixmap::fromImage(backdrop));
    return canvas;
}

QString CreditsText()
{
    return QStringList{
        u"Programming + Interface:"_s,
        u"Marten Oakridge"_s,
        QString(),
        u"Special Thanks:"_s,
        u"Priya Vandermeer, Tobias Quill"_s,
        u"and the teachers of Fernhollow School"_s,
        QString(),
        u"For Ida, who always asked"_s,
        u"one more question."_s,
    }.join(AppInfo::EndOfLine());
}

} // namespace

Splash::Splash()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    Layout();
    CreateControls();
}

void Splash::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u"Welcome"_s);
    // Blocks input to the program's other windows, yet show() still returns at once, so no nested
    // event loop runs.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kAboutHeight);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
}

void Splash::CreateControls()
{
    mPushButton1 = new QPushButton(u"OK"_s, this);
    mPushButton1->setGeometry(519, 333, 87, 20);
    mPushButton1->setDefault(true);
    connect(mPushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });

    // Page 0 is the sentence and page 1 the credits; CreditsButton_Action and both show methods
    // rely on this order.
    mInfoPanel = new QStackedWidget(this);
    mInfoPanel->setGeometry(kInfoPanelRect);
    auto* sentencePage = new QWidget(mInfoPanel);
    auto* creditsPage = new QWidget(mInfoPanel);
    mInfoPanel->addWidget(sentencePage);
    mInfoPanel->addWidget(creditsPage);
    // The pages' texts are placed in window coordinates like every other control.
    const QPoint panelOrigin = kInfoPanelRect.topLeft();

    // Subtracting the panel's corner turns window coordinates into page coordinates: (320, 211) -
    // (320, 172) = (0, 39).
    mInfoText = MakeText(sentencePage, QRect(QPoint(320, 211) - panelOrigin, QSize(286, 78)),
                         u"\""_s + AppInfo::ProductName()
                             + u"\" lets you create quizzes with multiple choice, fill-in the blank, "
                               "short answer, true or false, and cloze questions."_s,
                         SmallSystemFont(14), Qt::black);
    mInfoText->setWordWrap(true);

    mStaticText6 = MakeText(creditsPage, QRect(QPoint(328, 172) - panelOrigin, QSize(278, 150)),
                            CreditsText(), SmallSystemFont(13), Qt::black);
    mStaticText6->setWordWrap(true);
    mInfoPanel->setCurrentIndex(0);

    mCanvas2 = MakeCanvas(this, QRect(13, 58, 291, 269), veltrane_bigg());
    mStaticText2 = MakeText(this, QRect(310, 14, 316, 60), AppInfo::ProductName(),
                            NamedFont(u"Verdana"_s, 50, true), kGrey);
    mCanvas1 = MakeCanvas(this, QRect(351, 69, 255, 97), Brindlewick());
    mStaticText4 = MakeText(this, QRect(319, 107, 30, 20), u"By"_s, NamedFont(u"Verdana"_s, 12, true),
                            kGrey, Qt::AlignRight | Qt::AlignTop);
    // Overlaps the right end of mCanvas1, which spans x 351 to 606. Siblings made later lie on
    // top, so this label must be created after the canvas to stay visible.
    mStaticText5 = MakeText(this, QRect(578, 69, 35, 20), AppInfo::Version(),
                            NamedFont(u"Verdana"_s, 10), kGrey);

    mCreditsButton = new QPushButton(u"Credits"_s, this);
    mCreditsButton->setGeometry(20, 337, 80, 20);
    // With auto-default off, giving this button the focus doesn't take the default role from OK.
    mCreditsButton->setAutoDefault(false);
    connect(mCreditsButton, &QPushButton::clicked, this, [this] { CreditsButton_Action(); });

    mAutoHideTimer = new QTimer(this);
    // A coarse timer may be off by 5 percent, here 60 ms of the 1,200.
    mAutoHideTimer->setTimerType(Qt::PreciseTimer);
    mAutoHideTimer->setInterval(kAutoHideMs);
    mAutoHideTimer->setSingleShot(true);
    connect(mAutoHideTimer, &QTimer::timeout, this, [this] { AutoHideTimer_Action(); });
}

void Splash::ShowSplash()
{
    // Calling this again restarts the full delay, and calling it while the About box is open
    // shrinks that window and lets it close by itself.
    show();
    mAutoHideTimer->start();
    mInfoPanel->setCurrentIndex(0);
    SetHeight(kSplashHeight);
}

void Splash::ShowAbout()
{
    show();
    mAutoHideTimer->stop();
    mInfoPanel->setCurrentIndex(0);
    mCreditsButton->setVisible(true);
    SetHeight(kAboutHeight);
}

void Splash::PushButton1_Action()
{
    close();
}

void Splash::CreditsButton_Action()
{
    const bool showingSentence = mInfoPanel->currentIndex() == 0;
    mInfoPanel->setCurrentIndex(showingSentence ? 1 : 0);
    // The caption names the page that the next click brings: with the credits showing it reads
    // "Info".
    mCreditsButton->setText(showingSentence ? u"Info"_s : u"Credits"_s);
}

void Splash::AutoHideTimer_Action()
{
    close();
}

void Splash::SetHeight(int height)
{
    // Fixing minimum and maximum together keeps the user from resizing. The controls don't move,
    // so a lower height just cuts the buttons off.
    setFixedSize(kWidth, height);
}

void Splash::done(int result)
{
    // The object lives on until its deferred deletion, so a pending timeout must not reach it. The
    // pointer is cleared before the base class reports the result, so code run by that report gets
    // a new window from Splash(). The comparison keeps an older window from clearing a newer one's
    // entry.
    mAutoHideTimer->stop();
    if (gOpenSplash == this)
        gOpenSplash = nullptr;
    QDialog::done(result);
}

class Splash* Splash()
{
    if (!gOpenSplash)
        gOpenSplash = new class Splash;
    return gOpenSplash;
}
