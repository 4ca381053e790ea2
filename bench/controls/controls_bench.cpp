// One character typed into a question's text field that holds 1, 10 and 100 KB of styled text
// (as the HTML subset): the change notification, the Question Change it makes in the window's
// undo state (merged into the typing before it) and the field's text as HTML. Against it: the
// same keystroke in a bare QTextEdit holding the same document, followed by its toHtml().
// Both text areas keep Qt's own undo off, as the field does.
#include "app/app.h"
#include "bench/support/benchapp.h"
#include "controls/questiontexteditfield.h"
#include "markup/styledtext.h"
#include "markup/styledtextextensions.h"
#include "model/modeltypes.h"
#include "model/question.h"
#include "model/quiz.h"
#include "tests/controls/fakecontrolswindow.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Runs of varied style (faces, sizes, colours, bold, italic, underline, line ends) until their
// HTML reaches the size asked for.
QString StyledHTML(int bytes)
{
    const QString faces[] = {u"Helvetica"_s, u"Times"_s, u"Courier"_s};
    const QColor colours[] = {Qt::black, Qt::darkRed, Qt::darkBlue};
    const QString words[] = {u"Which"_s, u"planet"_s, u"is"_s, u"nearest"_s, u"the"_s, u"sun?"_s};
    StyledText text;
    QString html;
    for (int i = 0; html.size() < bytes; ++i) {
        StyleRun run;
        run.mFont = faces[i % 3];
        run.mSize = float(12 + (i % 4) * 2);
        run.mTextColor = colours[(i / 3) % 3];
        run.mBold = i % 2 == 0;
        run.mItalic = i % 5 == 0;
        run.mUnderline = i % 7 == 0;
        for (int w = 0; w < 6; ++w)
            run.mText += words[(i + w) % 6] + u' ';
        if (i % 4 == 3)
            run.mText += u'\n';
        text.AppendStyleRun(run);
        if (i % 16 == 15)
            html = StyledTextExtensions::ToHTML(text, true);
    }
    return html;
}

struct QuestionFieldAt
{
    explicit QuestionFieldAt(int kilobytes)
    {
        auto* layout = new QVBoxLayout(window.centralWidget());
        field = new QuestionTextEditField;
        layout->addWidget(field);
        window.show();
        const QString html = StyledHTML(kilobytes * 1024);
        std::shared_ptr<Question> question = window.mQuiz->AddQuestion(nullptr, Globals::AnswerType::Multiple);
        question->SetHTMLText(html);
        window.mQuiz->MoveToQuestionAbsolute(0);
        field->SetTextNoTextChange(html, true, true);
        field->moveCursor(QTextCursor::End);
    }

    FakeControlsWindow window;
    QuestionTextEditField* field = nullptr;
};

struct BareEditAt
{
    explicit BareEditAt(const QuestionFieldAt& model)
    {
        edit.setUndoRedoEnabled(false);
        edit.setDocument(model.field->document()->clone(&edit));
        edit.show();
        edit.moveCursor(QTextCursor::End);
    }

    QTextEdit edit;
};

void TypeIntoField(QuestionFieldAt& at)
{
    QTest::keyClick(at.field, Qt::Key_X);
}

void TypeIntoBare(BareEditAt& at)
{
    QTest::keyClick(&at.edit, Qt::Key_X);
    benchmark::DoNotOptimize(at.edit.toHtml());
}

void BM_QuestionFieldKeystroke(benchmark::State& state)
{
    QuestionFieldAt at(int(state.range(0)));
    for (auto _ : state)
        TypeIntoField(at);
    state.SetLabel(std::to_string(state.range(0)) + " KB");
}

void BM_BareTextEditKeystrokeAndToHtml(benchmark::State& state)
{
    QuestionFieldAt model(int(state.range(0)));
    BareEditAt at(model);
    for (auto _ : state)
        TypeIntoBare(at);
    state.SetLabel(std::to_string(state.range(0)) + " KB");
}

BENCHMARK(BM_QuestionFieldKeystroke)->Arg(1)->Arg(10)->Arg(100)->Arg(1024)->Arg(5120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTextEditKeystrokeAndToHtml)->Arg(1)->Arg(10)->Arg(100)->Arg(1024)->Arg(5120)->Unit(benchmark::kMicrosecond);

constexpr int kSizes[] = {1, 10, 100, 1024, 5120};

// The median of single keystrokes, for the ratios printed at the end.
template <class At, class Type>
double MedianMicroseconds(At& at, Type type, int keystrokes)
{
    std::vector<double> times;
    for (int i = 0; i < keystrokes; ++i) {
        QElapsedTimer timer;
        timer.start();
        type(at);
        times.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

void PrintRatios()
{
    std::map<int, double> field;
    std::map<int, double> bare;
    for (int kilobytes : kSizes) {
        const int keystrokes = kilobytes >= 1024 ? 11 : kilobytes == 100 ? 41 : 201;
        QuestionFieldAt at(kilobytes);
        field[kilobytes] = MedianMicroseconds(at, TypeIntoField, keystrokes);
        BareEditAt bareAt(at);
        bare[kilobytes] = MedianMicroseconds(bareAt, TypeIntoBare, keystrokes);
    }
    std::printf("\nMedian keystroke (us)     field      bare   field/bare\n");
    for (int kilobytes : kSizes)
        std::printf("%4d KB              %10.1f %10.1f %10.2f\n", kilobytes, field[kilobytes], bare[kilobytes],
                    field[kilobytes] / bare[kilobytes]);
    std::printf("Field 100 KB / 10 KB: %.2f (bare %.2f)\n", field[100] / field[10], bare[100] / bare[10]);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
