// The "Decrypt Email" results window: deciphering pasted results, its error line and
// question, the password field, plain paste, printing to PDF and saving as text.
#include "tests/publish/publishfixture.h"

#include "app/app.h"
#include "controls/uberpasswordfield.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "publish/editfieldnostylepaste.h"
#include "publish/emaildecrypt.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <random>

using namespace Qt::StringLiterals;
using Button = DialogService::Button;

namespace {

// Mixed case and 15 characters long: the lower-case variant serves as a wrong password, and the
// whole of it fits in the 16 characters that the password field keeps.
const QString kPassword = u"Photosynthesis7"_s;
const QString kAnn = u"Student: Ann Lee\nScore: 8 of 10\n1. Mitochondria - right\n2. Ribosome - wrong"_s;
const QString kBen = u"Student: Ben Ruiz\nScore: 10 of 10"_s;
const QString kCorruptedQuestion = u"The data has been corrupted.  Do you want to decrypt it anyway?"_s;

// Results as a web quiz sends them.
QString Results(const QString& text, const QString& password = kPassword)
{
    return TEA::Encipher(text, TEAKey(password), 2);
}

// A plain document's raw text, each line ended by "\n".
QString PlainText(QString raw)
{
    // Raw text separates blocks with U+2029 and keeps no-break spaces, which
    // QTextDocument::toPlainText() would turn into ordinary spaces. Replacing just the two
    // separators lets a comparison notice a lost no-break space.
    return raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

// What the decipher code makes of damaged input. The expected text is computed instead of written
// out, so these cases check that the window shows exactly that output, not that the output is
// readable.
QString Salvaged(const QString& pasted)
{
    return TEA::Decipher(pasted, TEAKey(kPassword));
}

// Works on real results windows through their fields, buttons and menu commands. Dialog answers
// are queued in mDialogs beforehand, and its counters and recorded messages are checked
// afterwards.
class EmailDecryptTest : public PublishFixture
{
protected:
    // Decrypts as the teacher does: text pasted, password typed, Return in the text field.
    void Decrypt(EmailDecrypt* window, const QString& pasted, const QString& password)
    {
        window->CipherField()->setPlainText(pasted);
        window->KeyField()->setText(password);
        // The key event is sent to the text field itself; focus is put there first so that a test
        // can tell whether decrypting moved it to the password field.
        window->CipherField()->setFocus();
        QTest::keyClick(window->CipherField(), Qt::Key_Return);
    }

    // The text of each printed page, as pdftotext lays it out.
    static QStringList PdfPages(const QString& pdf)
    {
        const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
        if (pdftotext.isEmpty()) {
            ADD_FAILURE() << "pdftotext (poppler-utils) is not installed: run scripts/install-deps.sh --test";
            return {};
        }
        QProcess process;
        process.start(pdftotext, {u"-layout"_s, pdf, u"-"_s});
        if (!process.waitForFinished(30000))
            return {};
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(u'\f');
        // pdftotext ends each page with a form feed, so "A\fB\f" splits into "A", "B" and an empty
        // piece. That last piece is no page and would make the page count one too high.
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // A file that cannot be opened reads as empty, so comparing with a non-empty text also proves
    // that the file exists.
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(EmailDecryptTest, EachPasteShowsItsResultOrTellsItsProblem)
{
    const QString ann = Results(kAnn);
    // Dropping the last 20 digits leaves the start intact, so the text is still recognised as a
    // result but its data is incomplete.
    const QString cut = ann.chopped(20);
    const QString withSignature = u"From: Ann Lee\nSubject: quiz 2B\n\n"_s + ann + u"\n\n-- \nAnn Lee, room 12B, tel. 555-0123"_s;
    QString quoted = u"> Here are my results:\n"_s;
    // Each slice of 60 digits gets a reply mark of its own, so the marks and line ends have to be
    // dropped from the middle of the digits before they can be deciphered.
    for (qsizetype i = 0; i < ann.size(); i += 60)
        quoted += u"> "_s + ann.mid(i, 60) + u'\n';
    quoted += u">\n> Ann, room 12B"_s;
    // A mail program's wrapping: lines of width digits joined by the separator.
    auto wrapped = [](const QString& digits, qsizetype width, const QString& separator) {
        // The separator stands between lines only: 150 digits at width 72 give lines of 72, 72 and
        // 6 with two separators. Text added after the call therefore continues the last line of
        // digits.
        QStringList lines;
        for (qsizetype i = 0; i < digits.size(); i += width)
            lines.append(digits.mid(i, width));
        return lines.join(separator);
    };
    const QString shortResult = u"Score: 8/10"_s;
    // Swaps the digit at index 60 for '1' if it is '0' and for '0' otherwise, so the text differs
    // from the original whatever digit stood there, and its length stays the same.
    const QString changed = ann.left(60) + (ann[60] == u'0' ? u'1' : u'0') + ann.mid(61);
    // One paste and the whole state expected after it. The passwordFocus flag is set just for the
    // cases where the password is at fault, as the teacher then has to type there.
    struct Case {
        const char* name;
        QString pasted;
        QString password;
        QList<Button> answers;  // to the corrupted-data question, which is asked once for each
        QString shown;
        QString error;          // "": the error line stays hidden
        bool passwordFocus = false;
    };
    // The bare digit cases sit on both sides of a limit: 18 hex digits count as ordinary text, 19
    // as an incomplete result. Digits of the start sequence do not count towards it, as the case
    // with 8 + 18 = 26 digits is still not encrypted. Where decrypting is refused, the expected
    // text is the paste itself, unchanged.
    const Case kCases[] = {
        {"empty", QString(), kPassword, {}, QString(), u"Don't forget to paste the email"_s},
        {"plain text", u"Dear teacher, see you on Monday."_s, kPassword, {}, u"Dear teacher, see you on Monday."_s,
         u"The text is not encrypted"_s},
        {"18 bare hex digits", u"012345678901234567"_s, kPassword, {}, u"012345678901234567"_s,
         u"The text is not encrypted"_s},
        {"19 bare hex digits", u"0123456789012345678"_s, kPassword, {}, u"0123456789012345678"_s,
         u"Student submitted incomplete results - Can't Decrypt"_s},
        {"start sequence and 18 digits", u"58324257012345678901234567"_s, kPassword, {},
         u"58324257012345678901234567"_s, u"The text is not encrypted"_s},
        {"key length digit 4", u"58344257"_s + ann.mid(8), kPassword, {}, u"58344257"_s + ann.mid(8),
         u"Can't decrypt with Veltrane 2.5.14"_s},
        {"wrong password (letter case counts)", ann, kPassword.toLower(), {}, ann, u"Incorrect Password"_s, true},
        {"empty password", ann, QString(), {}, ann, u"Don't forget to enter a password"_s, true},
        {"mail text around", u"From: Ann <ann@example.org>\nSubject: quiz results\n\n"_s + ann + u"\n\nsent from my phone"_s,
         kPassword, {}, kAnn, QString()},
        {"two results", ann + u"\n\n"_s + Results(kBen), kPassword, {},
         u"Quiz Results #1\n"_s + kAnn + u"\n\nQuiz Results #2\n"_s + kBen + u"\n\n"_s, QString()},
        {"signature with hex-looking text", withSignature, kPassword, {}, kAnn, QString()},
        {"reply marks and a wrapped block", quoted, kPassword, {}, kAnn, QString()},
        {"two mails with headers", u"Date: 12 Dec 2026\n\n"_s + ann
                                       + u"\n\nFrom: Ben Ruiz\nDate: Sun, 13 Dec 2026 10:15:42 +0100\nSubject: 4B\n\n"_s
                                       + Results(kBen) + u"\nBen, 4B"_s,
         kPassword, {}, u"Quiz Results #1\n"_s + kAnn + u"\n\nQuiz Results #2\n"_s + kBen + u"\n\n"_s, QString()},
        {"sign-off on the last line", wrapped(ann, 72, u"\r\n"_s) + u" Thanks, Ed"_s, kPassword, {}, kAnn, QString()},
        {"short result, sign-off on its last line", wrapped(Results(shortResult), 30, u"\n"_s) + u" Thanks"_s,
         kPassword, {}, shortResult, QString()},
        {"quoted-printable soft breaks", wrapped(ann, 75, u"=\n"_s) + u"=\nBest, Ann\n-- \nroom 12B"_s, kPassword, {},
         kAnn, QString()},
        {"hex-looking signature lines", ann + u"\n12B\n\nABC\n555 0123"_s, kPassword, {}, kAnn, QString()},
        {"several mails with sign-offs and signatures",
         u"> "_s + wrapped(ann, 72, u"\n> "_s) + u" Thanks\n> \n> ABC\n\nFrom: Ben Ruiz\nDate: 13 Dec 2026\n\n"_s
             + wrapped(Results(kBen), 75, u"=\r\n"_s) + u"\r\n12B"_s,
         kPassword, {}, u"Quiz Results #1\n"_s + kAnn + u"\n\nQuiz Results #2\n"_s + kBen + u"\n\n"_s, QString()},
        {"changed digit and a signature, decrypted anyway", changed + u"\n\nABC"_s, kPassword, {Button::Action},
         Salvaged(changed + u"\n\nABC"_s), u"The data has been corrupted"_s},
        {"cut result, decrypted anyway", cut, kPassword, {Button::Action}, Salvaged(cut), u"The data has been corrupted"_s},
        {"cut result, not decrypted", cut, kPassword, {Button::Cancel}, cut, QString()},
    };
    // Each case gets a new window, because an error line or text left by the case before would
    // change what is seen.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EmailDecrypt* window = OpenResultsWindow();
        ASSERT_TRUE(window);
        // The dialog records belong to the fixture, not to the window, so they are emptied for
        // each case. The beep counter is not reset; its value before the case is subtracted
        // instead.
        mDialogs.mShownMessages.clear();
        mDialogs.mButtonAnswers.clear();
        mDialogs.mButtonAnswers.append(c.answers);
        const int beeps = mBeeps;
        Decrypt(window, c.pasted, c.password);

        EXPECT_EQ(window->CipherField()->toPlainText(), c.shown);
        EXPECT_EQ(window->ErrorText()->isVisible(), !c.error.isEmpty());
        if (!c.error.isEmpty()) {
            EXPECT_EQ(window->ErrorText()->text(), c.error);
        }
        // A beep goes with each error line and with nothing else: declining to decrypt a cut
        // result shows no error and so gives no beep, although a question was asked.
        EXPECT_EQ(mBeeps - beeps, c.error.isEmpty() ? 0 : 1);
        // The casts give both branches the same pointer type; the two fields are of different
        // classes, which the conditional operator does not bring together by itself.
        EXPECT_EQ(window->focusWidget(), c.passwordFocus ? static_cast<QWidget*>(window->KeyField())
                                                         : static_cast<QWidget*>(window->CipherField()));
        // Fails both when a question is missing and when one too many is asked. For a case without
        // answers it proves that no message appeared.
        ASSERT_EQ(mDialogs.mShownMessages.size(), c.answers.size());
        for (const DialogService::Message& question : mDialogs.mShownMessages) {
            EXPECT_EQ(question.message, kCorruptedQuestion);
            EXPECT_EQ(question.actionCaption, u"Decrypt"_s);
            EXPECT_EQ(question.cancelCaption, u"Cancel"_s);
            EXPECT_TRUE(question.cancelIsDefault);
        }
        window->close();
    }
}

TEST_F(EmailDecryptTest, AnErrorLineStaysUntilAGoodResultAndResultsShowFromTheirFirstLine)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    // The wrong password puts up the error line whose later fate this test follows.
    Decrypt(window, Results(kAnn), u"wrong"_s);
    ASSERT_TRUE(window->ErrorText()->isVisible());

    // Several results leave the error line as it was.
    Decrypt(window, Results(kAnn) + Results(kBen), kPassword);
    // The two results are joined without any separator, so the second one has to be found by its
    // own start in the middle of the digits.
    EXPECT_TRUE(window->CipherField()->toPlainText().startsWith(u"Quiz Results #1\n"_s));
    EXPECT_TRUE(window->ErrorText()->isVisible());
    EXPECT_EQ(window->ErrorText()->text(), u"Incorrect Password"_s);

    QStringList lines;
    // 200 lines are there to overflow the field, so that the scroll bar has somewhere to go; the
    // assertion on its value below confirms it before the scrolling check relies on it.
    for (int i = 1; i <= 200; ++i)
        lines.append(u"Answer "_s + QString::number(i));
    QStringList wrapped;
    // The number of lines made so far gives the next offset, wrapped.size() * 72, and the loop
    // ends once that reaches the digit count. The last line may be shorter than 72.
    for (const QString digits = Results(lines.join(u'\n')); wrapped.size() * 72 < digits.size();)
        wrapped.append(digits.mid(wrapped.size() * 72, 72));
    window->CipherField()->setPlainText(wrapped.join(u'\n'));
    QScrollBar* scrollBar = window->CipherField()->verticalScrollBar();
    scrollBar->setValue(scrollBar->maximum());
    ASSERT_GT(scrollBar->value(), 0);
    // Uses the button where the steps above used Return, so both ways of decrypting are covered.
    window->DecryptButton()->click();
    EXPECT_FALSE(window->ErrorText()->isVisible());
    EXPECT_EQ(window->CipherField()->toPlainText(), lines.join(u'\n'));
    // The field was scrolled to its end before decrypting, so a value of 0 shows that the result
    // was moved back to its first line.
    EXPECT_EQ(scrollBar->value(), 0);
}

TEST_F(EmailDecryptTest, PasswordFieldKeepsSixteenTypedCharactersAndReturnDecrypts)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    // Only the first 16 bytes of a password make the key.
    const QString typed = u"Photosynthesis7-Extra"_s;
    // Enciphered with all 21 characters, while the field will hold just "Photosynthesis7-".
    // Decrypting works all the same because both passwords give one key.
    window->CipherField()->setPlainText(Results(kAnn, typed));
    // Typed key by key, as the limit is to be tested on input from the keyboard and not on text
    // set by code.
    QTest::keyClicks(window->KeyField(), typed);
    EXPECT_EQ(window->KeyField()->text(), typed.left(16));
    EXPECT_EQ(window->KeyField()->echoMode(), QLineEdit::Password);
    QTest::keyClick(window->KeyField(), Qt::Key_Return);
    EXPECT_EQ(window->CipherField()->toPlainText(), kAnn);
}

TEST_F(EmailDecryptTest, EditPasteInsertsTextWithoutItsStylesAndNothingWithoutText)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    window->CipherField()->setFocus();
    // The clipboard takes ownership of the mime data, so it is not deleted here. It offers HTML
    // and plain text together, as a browser or mail program does.
    auto* styled = new QMimeData;
    styled->setHtml(u"<b>Bold</b> <i>results</i>"_s);
    styled->setText(u"Bold results"_s);
    QGuiApplication::clipboard()->setMimeData(styled);
    EXPECT_TRUE(Choose("EditPaste"));
    EXPECT_EQ(window->CipherField()->toPlainText(), u"Bold results"_s);
    QTextCursor cursor(window->CipherField()->document());
    // The character format at a cursor is that of the character before it, so position 2 reports
    // on the "o" of "Bold".
    cursor.setPosition(2);
    EXPECT_NE(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(window->CipherField()->document()->toHtml().contains(u"font-style:italic"_s));

    // A picture without any text: the command can still be chosen, but it has nothing to insert
    // and must leave the earlier text alone.
    auto* picture = new QMimeData;
    picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
    QGuiApplication::clipboard()->setMimeData(picture);
    EXPECT_TRUE(Choose("EditPaste"));
    EXPECT_EQ(window->CipherField()->toPlainText(), u"Bold results"_s);
}

// A mail program that adds a CR to each CR LF makes no blank lines between the lines pasted: the
// results read as they do from the mail itself (with a blank line after each line, the first
// result's end, before a damaged start glued on, would be unclear).
TEST_F(EmailDecryptTest, APasteWhoseLinesEndInCrCrLfReadsAsTheMail)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    // The digits of the first result are broken by soft line breaks, bullets and a no-break space.
    // The second block begins with 8324257, without the leading 5 that the first block has after
    // "Ben: ", so its start cannot be recognised in full.
    const QString pasted =
        u"---------- Forwarded message ---------\r\r\n"
        u"From: Ann Lee <student@example.org>\r\r\n"
        u"Subject: Quiz 2B\r\r\n"
        u"\r\r\n"
        u"\u2022 Ben: 58324257303742453531384334A4EDB69D0BFC04E11CC7E2C0ACEC80C871EEE8=\r\r\n"
        u"\u2022 199E022CC653287409915C1E6E64D64E09A7CBEC899C1537614BF4F66F1B7BAA7FFB2=\r\r\n"
        u"\u2022 A732CEBE6C2F28ED9F97F3B4DAC26DE8BBF153B4DAC26DE8BBF153B4DAC26DE8BBF15=\r\r\n"
        u"\u2022 3B4DAC26DE8BBF153B4DAC26DE8BBF153B4DAC26DE8BBF15\u00A05o\r\r\n"
        u"8324257363536353242313737A4EDB69D0BFC04E11CC7E2C0ACEC80C871EEE8199E\r\r\n"
        u"022CC653287409915C1E6E64D64E09A7CBEC890872DDA264B6460FAB132C9A0957956\r\r\n"
        u"E3A68D1F676A304E71DAC39E80DB248AADA7B2F28F87DE25CF8282B8D1FAE3EAC\r\r\n"
        u"Abe\r\r\n"_s;
    window->CipherField()->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    EXPECT_TRUE(Choose("EditPaste"));
    // Checked before decrypting, so that a failure here points to the paste and not to the reader:
    // each CR CR LF has become one line end, and the other characters are untouched.
    EXPECT_EQ(window->CipherField()->Text(), QString(pasted).replace(u"\r\r\n"_s, u"\n"_s));
    window->KeyField()->setText(kPassword);
    QTest::keyClick(window->CipherField(), Qt::Key_Return);
    // The unreadable second result still takes its number and a placeholder, so a teacher sees
    // that something was sent, while the first result is shown as far as its digits go.
    EXPECT_EQ(window->CipherField()->toPlainText(),
              u"Quiz Results #1\nName: Zo\u00EB \u00D8rsted\nQuiz: Cells 2B\nScore: 9 of 9\n"
              u"       SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\n\n"
              u"Quiz Results #2\n(The start of this result could not be read.)\n\n"_s);
    // The error line names the result by the number it has in the text, which tells the teacher
    // where to look.
    EXPECT_EQ(window->ErrorText()->text(), u"The start of result #2 could not be read"_s);
}

TEST_F(EmailDecryptTest, APasteOfMillionsOfLinesIsTakenInAtOnceAndReadLineByLine)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    window->CipherField()->setFocus();

    // A start sequence over a million and a half one-digit lines, with every kind of line break.
    const std::array<QString, 5> breaks = {u"\n"_s, u"\r\n"_s, u"\r"_s, QString(QChar::LineSeparator),
                                           QString(QChar::ParagraphSeparator)};
    QString pasted = Results(kAnn).first(8) + u'\n';
    QString expected = pasted;
    // The index i % 7 % 5 runs through 0, 1, 2, 3, 4, 0, 1, so all five breaks occur. A digit
    // stands before each break, so a CR and a following LF from two different lines cannot merge,
    // and each break counts as exactly one "\n" in the expected text.
    for (int i = 0; i < 1'500'000; ++i) {
        const QChar digit(u'0' + i % 10);
        pasted.append(digit).append(breaks[size_t(i % 7 % 5)]);
        expected.append(digit).append(u'\n');
    }
    auto* data = new QMimeData;
    data->setText(pasted);
    QGuiApplication::clipboard()->setMimeData(data);
    QElapsedTimer timer;
    timer.start();
    EXPECT_TRUE(Choose("EditPaste"));
    // Runs the events that the paste has posted, so that work put off until the event loop is
    // timed too.
    QCoreApplication::processEvents();
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(window->CipherField()->toPlainText(), expected);
    // Copying everything checks the way out as well: the clipboard has to give the same "\n" line
    // ends as the field, whatever breaks were pasted.
    EXPECT_TRUE(Choose("EditSelectAll"));
    EXPECT_TRUE(Choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // Plain text alone: no HTML of millions of lines for a paste target to ask for.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{u"text/plain"_s});

    // A result wrapped over more lines than a paste usually has shows as the student wrote it.
    QStringList lines;
    for (int i = 1; i <= 20'000; ++i)
        lines.append(u"Answer "_s + QString::number(i));
    const QString digits = Results(lines.join(u'\n'));
    QStringList wrapped;
    for (qsizetype at = 0; at < digits.size(); at += 32)
        wrapped.append(digits.mid(at, 32));
    // Guards the purpose of the test: with shorter results the digits would no longer fill more
    // than 10,000 lines and the long case would go untested without notice.
    ASSERT_GT(wrapped.size(), 10'000);
    Decrypt(window, wrapped.join(u'\n'), kPassword);
    EXPECT_FALSE(window->ErrorText()->isVisible());
    EXPECT_EQ(window->CipherField()->toPlainText(), lines.join(u'\n'));
}

// Whatever is pasted, over whatever the field holds and whichever part is selected, the field
// and a copy of any part of it give back what a plain Qt document given the same text and edits
// holds (CR CR LF read as one line end, as the results reader reads it), each line ended by "\n"
// and no-break spaces kept, and an undo gives back what it held. Seeds 1 to 12, or VELTRANE_PASTE_SEEDS as "1-500".
TEST_F(EmailDecryptTest, AnyPasteOverAnyTextIsGivenBackAsAPlainDocumentHoldsIt)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    EditFieldNoStylePaste* field = window->CipherField();
    // A single number such as "7" has no dash, so the first and last entries are the same and just
    // that seed runs.
    const QStringList seeds = qEnvironmentVariable("VELTRANE_PASTE_SEEDS", u"1-12"_s).split(u'-');
    const std::array<QString, 7> breaks = {u"\n"_s,  u"\r\n"_s, u"\r"_s, QString(QChar::LineSeparator),
                                           QString(QChar::ParagraphSeparator), u"\n\r"_s, u"\r\r\n"_s};
    // Each line end the reader reads, one break: CR LF and CR CR LF one, a CR alone one.
    const QRegularExpression readerBreak(u"\r\r?\n|\r"_s);
    // The emoji takes two UTF-16 units and so two cursor positions, which shows up any counting by
    // visible characters.
    const std::array<QString, 8> pieces = {u"7"_s, u"0412"_s, u" "_s, u"\t"_s, QString(QChar::Nbsp),
                                           u"\U0001F600"_s, u"é"_s, u"Answer"_s};
    // Lines around where the field starts keeping several lines to a block, and far past it.
    const std::array<int, 6> lineCounts = {0, 3, 9'999, 10'000, 10'001, 30'000};
    for (quint64 seed = seeds.first().toULongLong(); seed <= seeds.last().toULongLong(); ++seed) {
        // The standard fixes the output of this generator, and the modulo replaces library
        // distributions, whose results may differ between platforms. A seed from a failure message
        // therefore repeats the same texts and selections, as long as the order of the draws below
        // is kept.
        std::mt19937_64 random(seed);
        const auto pick = [&random](size_t n) { return size_t(random() % n); };
        // Each line has 0 to 3 pieces before its break, so blank lines occur, and breaks of
        // neighbouring lines can meet: a CR followed by an empty line with LF reads as one line
        // end. The 0 to 2 pieces at the end have no break, so a text may or may not end with a
        // line end.
        const auto text = [&](int lines) {
            QString made;
            for (int line = 0; line < lines; ++line) {
                for (size_t n = pick(4); n > 0; --n)
                    made += pieces[pick(pieces.size())];
                made += breaks[pick(breaks.size())];
            }
            for (size_t n = pick(3); n > 0; --n)
                made += pieces[pick(pieces.size())];
            return made;
        };
        const QString held = text(lineCounts[pick(lineCounts.size())]);
        const QString pasted = text(lineCounts[pick(lineCounts.size())]);
        // The reference document gets the breaks already normalised, since Qt by itself would not
        // read CR CR LF as one line end. The field gets the raw text and has to reach the same
        // result on its own.
        QTextDocument plain;
        plain.setPlainText(QString(held).replace(readerBreak, u"\n"_s));
        field->SetText(held);
        ASSERT_EQ(field->Text(), PlainText(plain.toRawText())) << "seed " << seed;
        const auto pickRange = [&](QTextCursor cursor) {
            // The character count includes the final paragraph separator, so it is at least 1 and
            // the modulo is valid for an empty document too. "ab" counts 3, which allows the
            // positions 0, 1 and 2, the last one being the end of the text.
            const quint64 length = quint64(plain.characterCount());
            cursor.setPosition(int(random() % length));
            cursor.setPosition(int(random() % length), QTextCursor::KeepAnchor);
            return cursor;
        };
        QTextCursor plainCursor = pickRange(QTextCursor(&plain));
        QTextCursor fieldCursor = field->textCursor();
        // Anchor and position are copied separately, so a selection made backwards stays backwards
        // in the field. The same numbers fit both documents only because the assertion above has
        // shown their texts to be equal.
        fieldCursor.setPosition(plainCursor.anchor());
        fieldCursor.setPosition(plainCursor.position(), QTextCursor::KeepAnchor);
        // Inserting over a selection removes and inserts in one undo step, which is why a single
        // undo below is enough for the reference document.
        plainCursor.insertText(QString(pasted).replace(readerBreak, u"\n"_s));
        field->setTextCursor(fieldCursor);
        field->InsertText(pasted);
        ASSERT_EQ(field->Text(), PlainText(plain.toRawText())) << "seed " << seed;
        // Picked anew after the paste, from the length the document has now, so the copied part
        // may reach over old and pasted text alike.
        plainCursor = pickRange(plainCursor);
        fieldCursor.setPosition(plainCursor.anchor());
        fieldCursor.setPosition(plainCursor.position(), QTextCursor::KeepAnchor);
        field->setTextCursor(fieldCursor);
        field->copy();
        // The selected text of a cursor has U+2029 between blocks, just as the raw text has, so it
        // goes through the same conversion.
        ASSERT_EQ(QGuiApplication::clipboard()->text(), PlainText(plainCursor.selectedText())) << "seed " << seed;
        // Setting the plain text cleared the undo history, so this step takes back the paste alone
        // and returns to the held text. The field has to do the same in one undo.
        plain.undo();
        field->undo();
        ASSERT_EQ(field->Text(), PlainText(plain.toRawText())) << "seed " << seed << " after undo";
    }
}

// A triple click selects the line under it, as in a text of one block per line, also where the
// field keeps a long paste's lines in blocks; a drag from it selects whole lines. Deleting the
// selection deletes those lines alone.
TEST_F(EmailDecryptTest, ATripleClickSelectsTheLineUnderItAndADragWholeLines)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    EditFieldNoStylePaste* field = window->CipherField();
    QWidget* view = field->viewport();
    // The short text stays under the line count where the field begins to keep several lines to a
    // block, the long one is past it; both have to behave alike.
    for (const int count : {20, 20'000}) {
        QStringList lines;
        QList<int> starts;
        for (int i = 0, at = 0; i < count; at += int(lines.last().size()) + 1, ++i) {
            lines.append(u"Line "_s + QString::number(i));
            starts.append(at);
        }
        const QString text = lines.join(u'\n');
        // For the line after the last it gives the end of the text, so lineStart(line + 1) is the
        // end of a selected line in each case, with its line end included where there is one.
        const auto lineStart = [&](int line) { return line < count ? starts[line] : int(text.size()); };
        // The first and last lines, lines on either side of where a block of 256 ends.
        for (const int line : {0, 1, 255, 256, 511, count - 1}) {
            // With 20 lines just 0, 1 and 19 are tested; with 20,000 lines all six are.
            if (line >= count)
                continue;
            SCOPED_TRACE(testing::Message() << count << " lines, line " << line);
            field->SetText(text);
            QTextCursor at = field->textCursor();
            // Two characters into the word "Line", so the click falls inside the text of the line
            // and not on its edge.
            at.setPosition(lineStart(line) + 2);
            field->setTextCursor(at);
            field->ensureCursorVisible();
            const QPoint point = field->cursorRect().center();
            // Remembered because selecting a line that is already in view must not scroll; the
            // point computed above would otherwise lie over another line.
            const int scrolled = field->verticalScrollBar()->value();
            QTest::mouseDClick(view, Qt::LeftButton, {}, point);
            // A press at the same place shortly after a double click is what the text control
            // takes as a triple click. The button stays down here, so that the moves below count
            // as a drag.
            QTest::mousePress(view, Qt::LeftButton, {}, point);
            EXPECT_EQ(field->textCursor().selectionStart(), lineStart(line));
            EXPECT_EQ(field->textCursor().selectionEnd(), lineStart(line + 1));
            EXPECT_EQ(field->verticalScrollBar()->value(), scrolled);
            // Dragged down a line: the next line whole too.
            const QPoint below = point + QPoint(0, field->fontMetrics().lineSpacing());
            QTest::mouseMove(view, below);
            const int through = line + 1 < count ? line + 2 : line + 1;
            EXPECT_EQ(field->textCursor().selectionStart(), lineStart(line));
            EXPECT_EQ(field->textCursor().selectionEnd(), lineStart(through));
            // Dragging back has to shrink the selection to the first line again, not just let it
            // grow.
            QTest::mouseMove(view, point);
            QTest::mouseRelease(view, Qt::LeftButton, {}, point);
            EXPECT_EQ(field->textCursor().selectionEnd(), lineStart(line + 1));
            // Shift+click extends it by whole lines too.
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, below);
            EXPECT_EQ(field->textCursor().selectionStart(), lineStart(line));
            EXPECT_EQ(field->textCursor().selectionEnd(), lineStart(through));
            QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, point);
            EXPECT_EQ(field->textCursor().selectionEnd(), lineStart(line + 1));
            QTest::keyClick(field, Qt::Key_Delete);
            QStringList left = lines;
            left.removeAt(line);
            // Deleting a line takes its own line end with it. The last line has none, so the break
            // before it remains and the text ends with "\n".
            EXPECT_EQ(field->Text(), left.join(u'\n') + (line == count - 1 ? u"\n"_s : QString()));
        }
    }
}

TEST_F(EmailDecryptTest, BothFieldsTakeTheEditMenusCutCopyPasteAndSelectAll)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    window->CipherField()->setPlainText(u"results"_s);
    window->CipherField()->setFocus();
    EXPECT_TRUE(Choose("EditSelectAll"));
    // Text is selected and the clipboard has been left with text by Select All's field or an
    // earlier test, so nothing is greyed out.
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{true, true, true, true}));
    EXPECT_TRUE(Choose("EditCopy"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"results"_s);

    window->KeyField()->setFocus();
    // The password field is still empty, so there is nothing to cut or copy and the first two
    // entries are off.
    EXPECT_EQ(EditCommandsEnabled(), (QList<bool>{false, false, true, true}));
    EXPECT_TRUE(Choose("EditPaste"));
    EXPECT_EQ(window->KeyField()->text(), u"results"_s);
}

TEST_F(EmailDecryptTest, PrintingLaysTheTextOnPagesWithoutNumbersAfterTheDialogs)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines.append(u"Result line "_s + QString::number(i));
    window->CipherField()->setPlainText(lines.join(u'\n'));

    // Done first because the printer setup is needed before the output can be turned to a PDF
    // file. The Print command then reuses it, as the page setup count staying at 1 shows.
    EXPECT_TRUE(Choose("FilePageSetup"));
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 1);
    ASSERT_TRUE(window->mPrinterSetup);
    const QString pdf = TempPath(u"results.pdf"_s);
    window->mPrinterSetup->setOutputFormat(QPrinter::PdfFormat);
    window->mPrinterSetup->setOutputFileName(pdf);
    EXPECT_TRUE(Choose("FilePrint"));
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 1);
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 1);

    const QStringList pages = PdfPages(pdf);
    // 120 lines have to run over at least one page break; otherwise the check for page numbers
    // would have just one page to look at.
    EXPECT_GE(pages.size(), 2);
    QStringList printed;
    for (const QString& page : pages) {
        for (const QString& line : page.split(u'\n', Qt::SkipEmptyParts)) {
            if (!line.trimmed().isEmpty())
                printed.append(line.trimmed());
        }
    }
    // The lines of all pages are compared as one list, so a page number would show as an extra
    // line, and a line lost or repeated at a page break would fail too.
    EXPECT_EQ(printed, lines);

    // A cancelled dialog prints nothing; the Print button asks for the page setup first.
    QFile::remove(pdf);
    mDialogs.mPrintAnswers.enqueue(false);
    EXPECT_TRUE(Choose("FilePrint"));
    mDialogs.mPageSetupAnswers.enqueue(false);
    window->PrintButton()->click();
    // The menu command showed the second print dialog and was cancelled there. The button was
    // cancelled at the page setup, so no third print dialog followed and the count stays at 2.
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 2);
    EXPECT_EQ(mDialogs.mPrintDialogsShown, 2);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // No answer is queued this time, and both dialogs are accepted: the page setup is asked once
    // more and the file is written.
    window->PrintButton()->click();
    EXPECT_EQ(mDialogs.mPageSetupDialogsShown, 3);
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST_F(EmailDecryptTest, SaveAsWritesATextFileAndSaveWritesItAgainWithoutAsking)
{
    EmailDecrypt* window = OpenResultsWindow();
    ASSERT_TRUE(window);
    // A no-break space is written as it is.
    window->CipherField()->setPlainText(u"Quiz Results #1\nAnn Lee: 8\u00A0of 10\n"_s);
    mDialogs.mPathAnswers.enqueue(TempPath(u"notes.doc"_s));
    EXPECT_TRUE(Choose("FileSaveAs"));
    ASSERT_EQ(mDialogs.mSaveSuggestions.size(), 1);
    EXPECT_TRUE(mDialogs.mSaveSuggestions[0].endsWith(u"/Quiz Results.txt"_s));
    // The no-break space is the two bytes C2 A0 in UTF-8. The escape ends before the "o" because
    // that is no hex digit; a letter from a to f there would be read as part of it.
    EXPECT_EQ(Contents(TempPath(u"notes.txt"_s)), "Quiz Results #1\nAnn Lee: 8\xC2\xA0of 10\n");
    EXPECT_FALSE(QFileInfo::exists(TempPath(u"notes.doc"_s)));

    window->CipherField()->setPlainText(u"Ben Ruiz: 10 of 10"_s);
    EXPECT_TRUE(Choose("FileSave"));
    // Still one file dialog in all, so Save took the path from the Save As before. That path is
    // the corrected notes.txt, not the notes.doc that was typed.
    EXPECT_EQ(mDialogs.mFileDialogTitles.size(), 1);
    EXPECT_EQ(Contents(TempPath(u"notes.txt"_s)), "Ben Ruiz: 10 of 10");

    // The ".txt" file of another name is replaced only when the teacher agrees.
    WriteFile(u"other.txt"_s, "kept");
    // The typed name does not exist yet, but the file it leads to, other.txt, does. The question
    // therefore has to be about the name after the extension is changed.
    mDialogs.mPathAnswers.enqueue(TempPath(u"other.rtf"_s));
    mDialogs.mButtonAnswers.enqueue(Button::Cancel);
    EXPECT_TRUE(Choose("FileSaveAs"));
    ASSERT_EQ(mDialogs.mShownMessages.size(), 1);
    EXPECT_TRUE(mDialogs.mShownMessages[0].message.startsWith(u"The file other.txt already exists."_s));
    EXPECT_EQ(Contents(TempPath(u"other.txt"_s)), "kept");

    // A file that cannot be written is told; Save keeps writing the last good file.
    mDialogs.mPathAnswers.enqueue(TempPath(u"missing/results.txt"_s));
    EXPECT_TRUE(Choose("FileSaveAs"));
    // The messages were not cleared, so the refused replacement is the first and this failure the
    // second.
    ASSERT_EQ(mDialogs.mShownMessages.size(), 2);
    EXPECT_TRUE(mDialogs.mShownMessages[1].message.contains(u"\"results.txt\""_s));
    // Neither the cancelled nor the failed Save As may change the path, or the next Save would
    // write to a file the teacher never got.
    EXPECT_EQ(window->mSaveFile, TempPath(u"notes.txt"_s));
}

TEST_F(EmailDecryptTest, OpensWiderThanItsLayoutAndClosingTakesOnlyItsOwnMenuEntry)
{
    EmailDecrypt* first = OpenResultsWindow();
    EmailDecrypt* second = OpenResultsWindow();
    ASSERT_TRUE(first && second);
    // The window is 10 wider than the layout. The text field fills it with 20 left free on each
    // side, 20 + 600 + 20 = 640, and the button keeps the same distance from the right edge, 540 +
    // 80 + 20 = 640.
    EXPECT_EQ(second->centralWidget()->size(), QSize(640, 377));
    // The layout is 630 wide; the controls follow the edges they are locked to.
    EXPECT_EQ(second->CipherField()->geometry(), QRect(20, 46, 600, 276));
    EXPECT_EQ(second->KeyField()->geometry(), QRect(169, 335, 359, 22));
    EXPECT_EQ(second->DecryptButton()->geometry(), QRect(540, 335, 80, 20));
    // Both entries match the same filter, so removing entries by their title alone would take away
    // the one of the window that stays open.
    EXPECT_EQ(WindowMenuEntries().filter(u"Decrypt Email"_s).size(), 2);
    EXPECT_TRUE(Choose("FileClose"));
    EXPECT_EQ(WindowMenuEntries().filter(u"Decrypt Email"_s).size(), 1);
}

} // namespace
