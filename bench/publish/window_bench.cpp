// Pastes the results window must show within two seconds, timed from pressing Decrypt on the paste
// in the text field to the shown outcome: the decision, the outcome set in the field and laid out.
// Beside it, from the same runs, pasting the text in place of the field's whole text (as Edit >
// Paste does, before Decrypt), and the decision alone (ResultsDecipher::Decrypt). The pastes: 11 MB
// of many students' mails, a start sequence over 100,000 blank lines, one over 11 MB of one-digit
// lines, and a whole result of 5.5 million digits, each after its start on a line of its own. Last, Edit > Select
// All and Edit > Copy of a paste of a million lines, timed to the text read back from the
// clipboard.
#include "bench/support/benchapp.h"
#include "controls/uberpasswordfield.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "publish/editfieldnostylepaste.h"
#include "publish/emaildecrypt.h"
#include "publish/resultsdecipher.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Photosynthesis7"_s;
constexpr qsizetype kPasteBytes = 11'000'000;
constexpr int kBlankLines = 100'000;
constexpr int kRuns = 3;
constexpr int kCopiedLines = 1'000'000;

QString StudentDigits(int student)
{
    QString text = u"Student: Student "_s + QString::number(student) + u"\nScore: 17 of 20\n"_s;
    for (int question = 1; text.size() < 2000; ++question)
        text += u"Question "_s + QString::number(question) + u": answered \"chlorophyll\" - right\n"_s;
    return TEA::Encipher(text, TEAKey(kPassword), 2);
}

// One mail of one student: headers, a greeting, the digits wrapped at 76, a signature.
QString Mail(int student)
{
    const QString digits = StudentDigits(student);
    QString mail = u"From: Student "_s + QString::number(student) + u" <student@example.org>\nSubject: Quiz 2B\n\n"_s
                   u"Here are my results:\n"_s;
    for (qsizetype at = 0; at < digits.size(); at += 76)
        mail += QStringView(digits).mid(at, 76) + u'\n';
    return mail + u"\nThanks, Student "_s + QString::number(student) + u"\n\n"_s;
}

QString ManyStudents()
{
    QString pasted;
    for (int student = 1; pasted.size() < kPasteBytes; ++student)
        pasted += Mail(student);
    return pasted;
}

// A result's start sequence alone on its line, then blank lines, then the rest of its digits.
QString StartOverBlankLines()
{
    const QString digits = StudentDigits(1);
    QString pasted = digits.first(8) + u'\n' + QString(kBlankLines, u'\n');
    for (qsizetype at = 8; at < digits.size(); at += 76)
        pasted += QStringView(digits).mid(at, 76) + u'\n';
    return pasted;
}

// A start sequence over lines of one digit each.
QString StartOverOneDigitLines()
{
    QString pasted = StudentDigits(1).first(8) + u'\n';
    pasted.reserve(kPasteBytes + 16);
    for (int i = 0; pasted.size() < kPasteBytes; ++i)
        pasted.append(QChar(u'0' + i % 10)).append(u'\n');
    return pasted;
}

// A whole result of a quarter as many characters as the paste has bytes: its start sequence,
// then each of its digits on a line of its own, fill the paste.
QString WholeResultOverOneDigitLines()
{
    QString text;
    text.reserve(kPasteBytes / 4 + 64);
    for (int question = 1; text.size() < kPasteBytes / 4; ++question)
        text += u"Question "_s + QString::number(question) + u": answered \"chlorophyll\" - right\n"_s;
    const QString digits = TEA::Encipher(text, TEAKey(kPassword), 2);
    QString pasted = digits.first(8) + u'\n';
    pasted.reserve(digits.size() * 2);
    for (const QChar digit : QStringView(digits).sliced(8))
        pasted.append(digit).append(u'\n');
    return pasted;
}

struct Paste
{
    const char* name;
    QString (*make)();
};

const std::array<Paste, 4> kPastes = {{
    {"many students' mails, 11 MB", ManyStudents},
    {"a start sequence over 100,000 blank lines", StartOverBlankLines},
    {"a start sequence over 11 MB of one-digit lines", StartOverOneDigitLines},
    {"a whole result over 11 MB of one-digit lines", WholeResultOverOneDigitLines},
}};

// The milliseconds of each step in each run, by paste.
struct Times
{
    std::vector<double> set, bare, shown, decide;
    qsizetype size = 0;
};
std::array<Times, kPastes.size()> gTimes;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_ResultsWindowShowsAPaste(benchmark::State& state)
{
    const Paste& paste = kPastes[size_t(state.range(0))];
    const QString pasted = paste.make();
    Times& times = gTimes[size_t(state.range(0))];
    times.size = pasted.size();
    state.SetLabel(paste.name);
    EmailDecrypt* window = new EmailDecrypt;
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->CipherField()->selectAll();
        window->CipherField()->InsertText(pasted);
        window->KeyField()->setText(kPassword);
        QCoreApplication::processEvents();
        const double set = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        window->DecryptButton()->click();
        QCoreApplication::processEvents();
        const double shown = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(shown / 1e3);
        timer.restart();
        benchmark::DoNotOptimize(ResultsDecipher::Decrypt(pasted, kPassword));
        times.decide.push_back(double(timer.nsecsElapsed()) / 1e6);
        times.shown.push_back(shown);
        times.set.push_back(set);
        // The outcome: the results in the field, or the error line alone.
        if (window->CipherField()->toPlainText() == pasted && !window->ErrorText()->isVisible())
            state.SkipWithError("the outcome was not shown");
    }
    window->close();
    // The mails pasted into a bare text field of the field's size, until it takes keys again (a
    // bare field takes minutes over millions of one-digit lines).
    if (state.range(0) != 0)
        return;
    QPlainTextEdit bare;
    bare.resize(window->CipherField()->size());
    bare.show();
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        bare.selectAll();
        bare.insertPlainText(pasted);
        QCoreApplication::processEvents();
        times.bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ResultsWindowShowsAPaste)
    ->DenseRange(0, int(kPastes.size()) - 1)
    ->Iterations(kRuns)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::vector<double> gCopies;

void BM_ResultsFieldCopiesAMillionLines(benchmark::State& state)
{
    QString pasted;
    for (int i = 0; i < kCopiedLines; ++i)
        pasted.append(QChar(u'0' + i % 10)).append(u'\n');
    EmailDecrypt* window = new EmailDecrypt;
    window->show();
    window->CipherField()->InsertText(pasted);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QGuiApplication::clipboard()->clear();
        QElapsedTimer timer;
        timer.start();
        window->CipherField()->selectAll();
        window->CipherField()->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QCoreApplication::processEvents();
        const double copy = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(copy / 1e3);
        gCopies.push_back(copy);
        if (copied != pasted)
            state.SkipWithError("the copy is not the paste");
    }
    window->close();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ResultsFieldCopiesAMillionLines)->Iterations(kRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nMedian of the runs\n");
    for (size_t i = 0; i < kPastes.size(); ++i) {
        const Times& times = gTimes[i];
        if (times.shown.empty())
            continue;
        std::printf("%s (%.1f MB): shown %.0f ms after Decrypt (the decision alone %.0f ms); the paste "
                    "before it %.0f ms\n",
                    kPastes[i].name, double(times.size) / 1e6, Median(times.shown), Median(times.decide),
                    Median(times.set));
        if (!times.bare.empty())
            std::printf("  the same paste into a bare text field: %.0f ms\n", Median(times.bare));
    }
    if (!gCopies.empty())
        std::printf("Select All and Copy of a million lines: %.0f ms\n", Median(gCopies));
    return 0;
}
