// Saving through the folder writer: a quiz of 1,000 or 10,000 questions with 200 media files
// (half JPEG pictures, half sound files) written as a project package and as a web quiz, each
// through its scratch folder, against `cp -r` and `sync` of the finished folder in the same run
// (a save flushes what it wrote before it is done). Prints the
// ratios (package at most 2x, web quiz at most 3x) and the growth from 1,000 to 10,000 questions,
// and, apart, the texts that a save writes (document text, web page, enciphered data) and the
// quiz HTML that printing takes. Last, the first save of a package just opened (text only, no
// media) against QXmlStreamWriter writing the same elements and texts to a file, at most 1.5x,
// and against the same written into a QSaveFile whose commit flushes it to disk, as a save does.
// With VELTRANE_BENCH_NETWORK_DISK=1 the saves run on an emulated network disk. With
// VELTRANE_BENCH_LARGE=1, also a save over a package with 1 GB of media (slow: on demand only),
// reporting how long the folder's lock is held, with what the old version holds known from the
// save before and as for a package copied since.
#include "bench/support/answeringdialogs.h"
#include "bench/support/benchquiz.h"
#include "bench/support/runtimesreporter.h"
#include "docwindow/documentenvelope.h"
#include "docwindow/savemodule.h"
#include "docwindow/savesource.h"
#include "docwindow/webquizpage.h"

#include "app/resourcefiles.h"
#include "foundation/folderitemextensions.h"
#include "foundation/tempfolders.h"
#include "markup/filetextwriter.h"
#include "markup/ubertextoutputstream.h"
#include "model/answer.h"
#include "model/multiplechoicedata.h"
#include "model/quiz.h"
#include "model/shortanswerdata.h"
#include "prefs/prefs.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

using namespace Qt::StringLiterals;
using Globals::AnswerType;

namespace {

constexpr int kMediaFiles = 200;

class BenchSource final : public SaveSource
{
public:
    Quiz* GetQuiz() override { return &mQuiz; }
    std::shared_ptr<QPrinter> GetPrinterSetup() override { return nullptr; }
    std::shared_ptr<PageSetup> GetPageSetup() override { return nullptr; }
    Quiz mQuiz;
};

QTemporaryDir& Work()
{
    static QTemporaryDir work;
    return work;
}

QString WorkPath(const QString& name)
{
    return Work().filePath(name);
}

// The media files, made once: pictures of 320 x 240 and sounds of 64 KB.
const QStringList& MediaFiles()
{
    static QStringList files;
    if (!files.isEmpty())
        return files;
    QDir().mkpath(WorkPath(u"media"_s));
    QRandomGenerator random(42);
    for (int i = 0; i < kMediaFiles; ++i) {
        if (i % 2 == 0) {
            QImage picture(320, 240, QImage::Format_RGB32);
            picture.fill(QColor::fromRgb(random.generate()));
            QPainter painter(&picture);
            painter.drawText(20, 120, u"Picture %1"_s.arg(i));
            painter.end();
            files.append(WorkPath(u"media/picture%1.jpg"_s.arg(i)));
            picture.save(files.last(), "JPG", 85);
        } else {
            QByteArray sound(64 * 1024, Qt::Uninitialized);
            random.fillRange(reinterpret_cast<quint32*>(sound.data()), sound.size() / 4);
            files.append(WorkPath(u"media/sound%1.mp3"_s.arg(i)));
            QFile file(files.last());
            file.open(QIODevice::WriteOnly);
            file.write(sound);
        }
    }
    return files;
}

QString Styled(const QString& text)
{
    return u"<font face=\"Helvetica\" size=\"12\" color=\"#000000\">"_s + text + u"</font>"_s;
}

// The quizzes, made once per size; main lets them go while the application object lives.
std::map<int, std::unique_ptr<BenchSource>>& Sources()
{
    static std::map<int, std::unique_ptr<BenchSource>> sources;
    return sources;
}

std::unique_ptr<BenchSource> MakeSource(int questions)
{
    auto source = std::make_unique<BenchSource>();
    Quiz& quiz = source->mQuiz;
    quiz.mName = u"Geography"_s;
    const QStringList& media = MediaFiles();
    const int mediaEvery = questions / kMediaFiles;
    for (int i = 0; i < questions; ++i) {
        const QString n = QString::number(i + 1);
        const auto kind = AnswerType(1 + i % 7);
        const QuestionPtr question = quiz.AddQuestion(nullptr, kind);
        switch (kind) {
        case AnswerType::Multiple:
            question->SetHTMLText(Styled(u"Which of these is the capital of country "_s + n + u"?"_s));
            question->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(
                u"<Choice isCorrect=\"1\" explanation=\"Right\">City "_s + n
                + u"</Choice><Choice isCorrect=\"\" explanation=\"Wrong\">Town</Choice>"
                  "<Choice isCorrect=\"\" explanation=\"\">Village</Choice><Randomize>1</Randomize>"_s));
            break;
        case AnswerType::TrueFalse:
            question->SetHTMLText(Styled(u"River "_s + n + u" flows north."_s));
            question->mAnswer->SetMultipleChoiceData(std::make_shared<MultipleChoiceData>(true));
            break;
        case AnswerType::Short:
            question->SetHTMLText(Styled(u"Name the longest river of region "_s + n + u"."_s));
            question->mAnswer->SetShortAnswerData(std::make_shared<ShortAnswerData>());
            question->mAnswer->GetShortAnswerData()->mText = u"River "_s + n;
            break;
        case AnswerType::FillIn:
        case AnswerType::Cloze:
            question->SetHTMLText(Styled(u"The <u>Nile</u> is longer than the <u>Amazon</u>, item "_s + n));
            break;
        default:
            question->SetHTMLText(Styled(u"Describe the climate of area "_s + n + u"."_s));
            break;
        }
        if (i % mediaEvery == 0 && i / mediaEvery < kMediaFiles)
            quiz.AddMediaFileForQuestion(media[i / mediaEvery], question.get());
    }
    return source;
}

BenchSource& SourceOf(int questions)
{
    std::unique_ptr<BenchSource>& source = Sources()[questions];
    if (!source)
        source = MakeSource(questions);
    return *source;
}

void Remove(const QString& item)
{
    FolderItemExtensions::DeleteFolderItemIfExists(item, 0);
}

void SaveFolder(benchmark::State& state, const QString& kind)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    const QString destination = WorkPath(u"out-"_s + kind);
    for (auto _ : state) {
        if (!SaveModule::HandleSave(source, kind, destination))
            state.SkipWithError("save failed");
        state.PauseTiming();
        Remove(destination);
        state.ResumeTiming();
    }
}

void BM_SavePackage(benchmark::State& state)
{
    SaveFolder(state, DocumentEnvelope::ProjectDocumentKind());
}

void BM_SaveWebQuiz(benchmark::State& state)
{
    SaveFolder(state, DocumentEnvelope::WebQuizDocumentKind());
}

// The first save of a quiz just made, which has no texts kept from an earlier save or rendering.
void FirstSave(benchmark::State& state, const QString& kind)
{
    const QString destination = WorkPath(u"first-"_s + kind);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<BenchSource> source = MakeSource(int(state.range(0)));
        state.ResumeTiming();
        if (!SaveModule::HandleSave(*source, kind, destination))
            state.SkipWithError("save failed");
        state.PauseTiming();
        Remove(destination);
        source.reset();
        state.ResumeTiming();
    }
}

void BM_FirstSavePackage(benchmark::State& state)
{
    FirstSave(state, DocumentEnvelope::ProjectDocumentKind());
}

void BM_FirstSaveWebQuiz(benchmark::State& state)
{
    FirstSave(state, DocumentEnvelope::WebQuizDocumentKind());
}

// Every file and folder of a copy, the copy itself first, for `sync` to flush each.
QStringList EveryItemOf(const QString& folder)
{
    QStringList items{folder};
    for (QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        items.append(it.next());
    return items;
}

// `cp -r` of the folder that the writer made, in the same run, then `sync` of every file and folder
// of the copy: the same work as a save, which flushes what it wrote before it is done.
void CopyFinished(benchmark::State& state, const QString& kind)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    const QString finished = WorkPath(u"finished-"_s + kind);
    Remove(finished);
    if (!SaveModule::HandleSave(source, kind, finished)) {
        state.SkipWithError("save failed");
        return;
    }
    const QString copy = WorkPath(u"copy-"_s + kind);
    for (auto _ : state) {
        if (QProcess::execute(u"cp"_s, {u"-r"_s, finished, copy}) != 0
            || QProcess::execute(u"sync"_s, EveryItemOf(copy)) != 0)
            state.SkipWithError("cp or sync failed");
        state.PauseTiming();
        Remove(copy);
        state.ResumeTiming();
    }
}

void BM_CopyPackage(benchmark::State& state)
{
    CopyFinished(state, DocumentEnvelope::ProjectDocumentKind());
}

void BM_CopyWebQuiz(benchmark::State& state)
{
    CopyFinished(state, DocumentEnvelope::WebQuizDocumentKind());
}

// An open file of the work folder, emptied, as the writer's files are.
std::unique_ptr<QFile> WorkFile(const QString& name)
{
    auto file = std::make_unique<QFile>(WorkPath(name));
    file->open(QIODevice::WriteOnly | QIODevice::Truncate);
    return file;
}

// The document text alone, written to its file as a save writes it: the part of a save that
// grows with the questions.
void BM_DocumentText(benchmark::State& state)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    for (auto _ : state) {
        FileTextWriter writer(WorkFile(u"quiz.xml"_s));
        DocumentEnvelope::HandleSaveCore(writer, DocumentEnvelope::ProjectDocumentKind(), source);
        if (!writer.Close())
            state.SkipWithError("write failed");
    }
    state.counters["MB"] = double(QFileInfo(WorkPath(u"quiz.xml"_s)).size()) / 1e6;
}

// The quiz's HTML without answers, in memory, as printing and previewing take it.
void BM_QuizHTML(benchmark::State& state)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(source.mQuiz.ToHTML(false).size());
}

// The two texts of a web quiz, written to their files as a save writes them: the page filled
// from its template and the enciphered data.
void BM_WebQuizPage(benchmark::State& state)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    const QString pageTemplate = QString::fromUtf8(template_indexHTML());
    for (auto _ : state) {
        FileTextWriter writer(WorkFile(u"index.html"_s));
        WebQuizPage::WriteFilledTemplate(pageTemplate, source.mQuiz, 2026,
                                         [&writer](const QString& part) { writer.Write(part); });
        if (!writer.Close())
            state.SkipWithError("write failed");
    }
}

void BM_WebQuizData(benchmark::State& state)
{
    BenchSource& source = SourceOf(int(state.range(0)));
    for (auto _ : state) {
        UberTextOutputStream stream(WorkFile(u"quiz.txt"_s), true);
        DocumentEnvelope::HandleSaveCore(stream, DocumentEnvelope::WebQuizDocumentKind(), source);
        if (!stream.Close())
            state.SkipWithError("write failed");
    }
}

// The document text of a saved quiz of count questions, made once per size.
const QString& SavedDocument(int count)
{
    static std::map<int, QString> documents;
    QString& document = documents[count];
    if (document.isEmpty())
        document = BenchQuiz::Document(count);
    return document;
}

// The first save of a package just opened, as File > Save after File > Open writes it: nothing
// is kept yet from an earlier save, and there are no media files.
void BM_FirstSaveAfterOpen(benchmark::State& state)
{
    const QString& document = SavedDocument(int(state.range(0)));
    const QString destination = WorkPath(u"opened.vtdp"_s);
    for (auto _ : state) {
        state.PauseTiming();
        auto source = std::make_unique<BenchSource>();
        source->mQuiz.HandleOpen(QString(), document);
        state.ResumeTiming();
        if (!SaveModule::HandleSave(*source, DocumentEnvelope::ProjectDocumentKind(), destination))
            state.SkipWithError("save failed");
        state.PauseTiming();
        Remove(destination);
        source.reset();
        state.ResumeTiming();
    }
}

// One token of a document, as QXmlStreamWriter writes it back.
struct XmlToken
{
    QXmlStreamReader::TokenType type;
    QString name;
    QXmlStreamAttributes attributes;
    QString text;
};

// The elements, attributes and texts of the quiz.xml that the save of a just-opened quiz writes.
std::vector<XmlToken> SavedTokens(int count)
{
    const QString& document = SavedDocument(int(count));
    const QString destination = WorkPath(u"tokens.vtdp"_s);
    BenchSource source;
    source.mQuiz.HandleOpen(QString(), document);
    SaveModule::HandleSave(source, DocumentEnvelope::ProjectDocumentKind(), destination);
    QFile file(QDir(destination).filePath(u"quiz.xml"_s));
    file.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&file);
    std::vector<XmlToken> tokens;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            tokens.push_back({reader.tokenType(), reader.name().toString(), reader.attributes(), {}});
            break;
        case QXmlStreamReader::EndElement:
            tokens.push_back({reader.tokenType(), {}, {}, {}});
            break;
        case QXmlStreamReader::Characters:
            tokens.push_back({reader.tokenType(), {}, {}, reader.text().toString()});
            break;
        default:
            break;
        }
    }
    Remove(destination);
    return tokens;
}

// QXmlStreamWriter writing the tokens to the device; false where it failed.
bool WriteTokens(QIODevice& device, const std::vector<XmlToken>& tokens)
{
    QXmlStreamWriter writer(&device);
    writer.writeStartDocument();
    for (const XmlToken& token : tokens) {
        if (token.type == QXmlStreamReader::StartElement) {
            writer.writeStartElement(token.name);
            writer.writeAttributes(token.attributes);
        } else if (token.type == QXmlStreamReader::EndElement) {
            writer.writeEndElement();
        } else {
            writer.writeCharacters(token.text);
        }
    }
    writer.writeEndDocument();
    return !writer.hasError();
}

// QXmlStreamWriter writing the same elements, attributes and texts to a file of the work folder.
void BM_XmlWriterSameDocument(benchmark::State& state)
{
    const std::vector<XmlToken> tokens = SavedTokens(int(state.range(0)));
    for (auto _ : state) {
        QFile file(WorkPath(u"written.xml"_s));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (!WriteTokens(file, tokens) || !file.flush())
            state.SkipWithError("write failed");
    }
    state.counters["MB"] = double(QFileInfo(WorkPath(u"written.xml"_s)).size()) / 1e6;
}

// The same, into a QSaveFile whose commit flushes the file to disk before it takes its name: the
// durability a save owes, which a bare write does not give.
void BM_XmlSaveFileSameDocument(benchmark::State& state)
{
    const std::vector<XmlToken> tokens = SavedTokens(int(state.range(0)));
    for (auto _ : state) {
        QSaveFile file(WorkPath(u"committed.xml"_s));
        file.open(QIODevice::WriteOnly);
        if (!WriteTokens(file, tokens) || !file.commit())
            state.SkipWithError("write failed");
    }
}

// The longest time a save held the folder's lock, as the file operations see it: from making its
// lock file to the last operation while that file is still there (letting the lock go deletes it
// unseen).
struct LockHold
{
    using Clock = std::chrono::steady_clock;
    QString lockFile;
    Clock::time_point taken;
    Clock::time_point lastWhileHeld;
    double longestMillis = 0;
    // On the emulated network disk, what the disk answers.
    bool networkDisk = false;

    void Ended()
    {
        if (lockFile.isEmpty())
            return;
        longestMillis =
            std::max(longestMillis, std::chrono::duration<double, std::milli>(lastWhileHeld - taken).count());
        lockFile.clear();
    }

    int Seen(FolderItemExtensions::FileOperation op, const QString& item)
    {
        using Op = FolderItemExtensions::FileOperation;
        const Clock::time_point now = Clock::now();
        if (!lockFile.isEmpty() && !QFileInfo::exists(lockFile))
            Ended();
        if (item.endsWith(u"/.vtlock"_s) && op == Op::Link) {
            Ended();
            lockFile = item;
            taken = now;
        }
        lastWhileHeld = now;
        return networkDisk && op == Op::Lock ? FolderItemExtensions::kLockSeenOnlyHere : 0;
    }
};

LockHold& Hold()
{
    static LockHold hold;
    return hold;
}

// The longest hold of each large save benchmark, for the summary.
std::map<std::string, double>& LongestHolds()
{
    static std::map<std::string, double> holds;
    return holds;
}

// A quiz of 8 questions, each with a movie of 128 MB: 1 GB of media; kept with the other quizzes.
BenchSource& LargeSource()
{
    std::unique_ptr<BenchSource>& source = Sources()[0];
    if (source)
        return *source;
    source = std::make_unique<BenchSource>();
    QDir().mkpath(WorkPath(u"large"_s));
    QByteArray movie(128 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (int i = 0; i < 8; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(movie.data()), movie.size() / 4);
        const QString file = WorkPath(u"large/movie%1.mp4"_s.arg(i));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(movie);
        out.close();
        const QuestionPtr question = source->mQuiz.AddQuestion(nullptr, AnswerType::Essay);
        question->SetHTMLText(Styled(u"Watch movie "_s + QString::number(i + 1)));
        source->mQuiz.AddMediaFileForQuestion(file, question.get());
    }
    return *source;
}

// Saves over the package with 1 GB of media; copied (new inodes, as a package copied or opened
// from another disk) before each save where the old version's content is not to be known.
void SaveOverLarge(benchmark::State& state, bool copiedBefore)
{
    BenchSource& source = LargeSource();
    const QString package = WorkPath(u"large.vtdp"_s);
    if (!QFileInfo::exists(package) && !SaveModule::HandleSave(source, DocumentEnvelope::ProjectDocumentKind(), package))
        state.SkipWithError("save failed");
    double longest = 0;
    for (auto _ : state) {
        if (copiedBefore) {
            state.PauseTiming();
            QProcess::execute(u"cp"_s, {u"-a"_s, package, package + u".copy"_s});
            Remove(package);
            QProcess::execute(u"mv"_s, {package + u".copy"_s, package});
            state.ResumeTiming();
        }
        Hold().longestMillis = 0;
        if (!SaveModule::HandleSave(source, DocumentEnvelope::ProjectDocumentKind(), package))
            state.SkipWithError("save failed");
        Hold().Ended();
        longest = std::max(longest, Hold().longestMillis);
    }
    state.counters["lock_ms"] = longest;
    LongestHolds()[copiedBefore ? "BM_SaveOver1GBCopiedBefore" : "BM_SaveOver1GB"] = longest;
}

void BM_SaveOver1GB(benchmark::State& state)
{
    SaveOverLarge(state, false);
}

void BM_SaveOver1GBCopiedBefore(benchmark::State& state)
{
    SaveOverLarge(state, true);
}

BENCHMARK(BM_WebQuizPage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_WebQuizData)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DocumentText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_QuizHTML)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SavePackage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CopyPackage)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SaveWebQuiz)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_CopyWebQuiz)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstSavePackage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSaveWebQuiz)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FirstSaveAfterOpen)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XmlWriterSameDocument)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_XmlSaveFileSameDocument)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The ratios and the growth, from the times of the runs.
void PrintSummary(const RunTimesReporter& runs)
{
    const auto ratio = [&runs](const std::string& what, const std::string& ours, const std::string& base,
                               double limit) {
        if (const double r = runs.Ratio(ours, base); r > 0)
            std::printf("%s: %.1f ms vs %.1f ms, ratio %.2f (limit %gx): %s\n", what.c_str(), runs.Millis(ours),
                        runs.Millis(base), r, limit, r <= limit ? "ok" : "TOO SLOW");
    };
    std::printf("\n");
    ratio("package, 10,000 questions, against cp -r and sync of the package", "BM_SavePackage/10000", "BM_CopyPackage/10000", 2);
    ratio("web quiz, 10,000 questions, against cp -r and sync of the package", "BM_SaveWebQuiz/10000", "BM_CopyPackage/10000",
          3);
    ratio("web quiz, 10,000 questions, against cp -r and sync of the web quiz", "BM_SaveWebQuiz/10000", "BM_CopyWebQuiz/10000",
          3);
    // Later saves reuse what earlier ones read from unchanged texts; the first has nothing yet.
    ratio("first save of a new quiz, package, against cp -r and sync of the package", "BM_FirstSavePackage/10000",
          "BM_CopyPackage/10000", 2);
    ratio("first save of a new quiz, web quiz, against cp -r and sync of the web quiz", "BM_FirstSaveWebQuiz/10000",
          "BM_CopyWebQuiz/10000", 3);
    for (const std::string count : {"10000", "50000"}) {
        ratio("first save after opening, " + count + " questions, against QXmlStreamWriter writing the same document",
              "BM_FirstSaveAfterOpen/" + count, "BM_XmlWriterSameDocument/" + count, 1.5);
        // Where the disk is busy, flushing is most of the difference.
        ratio("first save after opening, " + count + " questions, against QXmlStreamWriter into a QSaveFile committed",
              "BM_FirstSaveAfterOpen/" + count, "BM_XmlSaveFileSameDocument/" + count, 1.5);
    }
    // The texts alone, each on one thread; a save writes them beside its media copies (and a
    // web quiz's data beside its page), so they do not add up to the save.
    for (const std::string name : {"BM_SaveOver1GB", "BM_SaveOver1GBCopiedBefore"}) {
        if (const double save = runs.Millis(name); save > 0)
            std::printf("%s: save %.1f ms, lock held at most %.1f ms\n", name.c_str(), save, LongestHolds()[name]);
    }
    const double text = runs.Millis("BM_DocumentText/10000");
    const double html = runs.Millis("BM_QuizHTML/10000");
    const double page = runs.Millis("BM_WebQuizPage/10000");
    const double data = runs.Millis("BM_WebQuizData/10000");
    if (text > 0 && html > 0 && page > 0 && data > 0)
        std::printf("10,000 questions: document text %.1f ms, web page %.1f ms, enciphered web data %.1f ms; "
                    "quiz HTML in memory %.1f ms\n", text, page, data, html);
    for (const std::string name : {"BM_DocumentText", "BM_SavePackage", "BM_SaveWebQuiz"}) {
        if (const double growth = runs.Ratio(name + "/10000", name + "/1000"); growth > 0)
            std::printf("%s growth 1,000 -> 10,000 questions: %.2fx the time (limit 12x): %s\n", name.c_str(), growth,
                        growth <= 12 ? "linear" : "TOO SLOW");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AnsweringDialogs dialogs(false);
    SetDialogs(&dialogs);
    Globals::SetTemporaryLocationsForTesting(WorkPath(QString()), WorkPath(u"fallback"_s));
    Prefs::ResetModule(WorkPath(u"config"_s));
    Prefs::CreateDataIfNeeded();
    SetResourcesFolderForTesting(QStringLiteral(VELTRANE_RESOURCES_PATH));

    // VELTRANE_BENCH_NETWORK_DISK=1: the locks of a network disk, whose folder locks only this
    // computer sees, emulated by the file operation hook, which also times the lock's holds.
    Hold().networkDisk = qEnvironmentVariableIntValue("VELTRANE_BENCH_NETWORK_DISK") == 1;
    FolderItemExtensions::SetFileOperationHookForTesting(
        [](FolderItemExtensions::FileOperation op, const QString& item) { return Hold().Seen(op, item); });
    if (qEnvironmentVariableIntValue("VELTRANE_BENCH_LARGE") == 1) {
        benchmark::RegisterBenchmark("BM_SaveOver1GB", BM_SaveOver1GB)->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RegisterBenchmark("BM_SaveOver1GBCopiedBefore", BM_SaveOver1GBCopiedBefore)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    RunBenchmarksWithSummary(argc, argv, PrintSummary);
    FolderItemExtensions::SetFileOperationHookForTesting({});
    Sources().clear();
    ResetResourcesFolderForTesting();
    Globals::SetTemporaryLocationsForTesting(QString(), QString());
    SetDialogs(nullptr);
    return 0;
}
