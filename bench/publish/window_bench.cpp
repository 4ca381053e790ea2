// An 11 MB paste of many students' results in the results window, timed from setting the paste in
// the text field to the shown results: the password typed, Decrypt pressed, the deciphered
// results set in the field and laid out. Beside it, the same paste set in the field alone, and
// the decision alone (ResultsDecipher::Decrypt), from the same runs.
#include "bench/support/benchapp.h"
#include "controls/uberpasswordfield.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "publish/editfieldnostylepaste.h"
#include "publish/emaildecrypt.h"
#include "publish/resultsdecipher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kPassword = u"Photosynthesis7"_s;
constexpr qsizetype kPasteBytes = 11'000'000;

// One mail of one student: headers, a greeting, the digits wrapped at 76, a signature.
QString Mail(int student)
{
    QString text = u"Student: Student "_s + QString::number(student) + u"\nScore: 17 of 20\n"_s;
    for (int question = 1; text.size() < 2000; ++question)
        text += u"Question "_s + QString::number(question) + u": answered \"chlorophyll\" - right\n"_s;
    const QString digits = TEA::Encipher(text, TEAKey(kPassword), 2);
    QString mail = u"From: Student "_s + QString::number(student) + u" <student@example.org>\nSubject: Quiz 2B\n\n"_s
                   u"Here are my results:\n"_s;
    for (qsizetype at = 0; at < digits.size(); at += 76)
        mail += QStringView(digits).mid(at, 76) + u'\n';
    return mail + u"\nThanks, Student "_s + QString::number(student) + u"\n\n"_s;
}

const QString& Pasted()
{
    static QString pasted;
    for (int student = 1; pasted.size() < kPasteBytes; ++student)
        pasted += Mail(student);
    return pasted;
}

// The milliseconds of each step, over the runs.
double gShownMs = 0, gSetMs = 0, gDecideMs = 0;
int gRuns = 0;

void BM_ResultsWindowShowsAnElevenMegabytePaste(benchmark::State& state)
{
    const QString& pasted = Pasted();
    EmailDecrypt* window = new EmailDecrypt;
    window->show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->CipherField()->setPlainText(pasted);
        QCoreApplication::processEvents();
        const double set = double(timer.nsecsElapsed()) / 1e6;
        window->KeyField()->setText(kPassword);
        window->DecryptButton()->click();
        QCoreApplication::processEvents();
        const double shown = double(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(shown / 1e3);
        timer.restart();
        benchmark::DoNotOptimize(ResultsDecipher::Decrypt(pasted, kPassword));
        gDecideMs += double(timer.nsecsElapsed()) / 1e6;
        gShownMs += shown;
        gSetMs += set;
        ++gRuns;
        if (!window->CipherField()->toPlainText().startsWith(u"Quiz Results #1"_s))
            state.SkipWithError("the results were not shown");
    }
    window->close();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_ResultsWindowShowsAnElevenMegabytePaste)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gRuns > 0) {
        std::printf("\n%.1f MB pasted: shown in %.0f ms (setting the paste %.0f ms, the decision alone %.0f ms), "
                    "mean of %d runs\n",
                    double(Pasted().size()) / 1e6, gShownMs / gRuns, gSetMs / gRuns, gDecideMs / gRuns, gRuns);
    }
    return 0;
}
