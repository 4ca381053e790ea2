#include "markup/filetextwriter.h"
#include "markup/tea.h"
#include "markup/ubermemoryblock.h"
#include "markup/ubertextinputstream.h"
#include "markup/ubertextoutputstream.h"

#include "foundation/appinfo.h"
#include "tests/support/fakeapp.h"
#include "tests/support/scripteddialogservice.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TextStreamsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogs(&mDialogs);
        ASSERT_TRUE(mDir.isValid());
    }
    void TearDown() override { SetDialogs(nullptr); }

    QString PathOf(const QString& name) const { return mDir.filePath(name); }

    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static std::unique_ptr<QIODevice> OpenFile(const QString& path, QIODevice::OpenMode mode)
    {
        auto file = std::make_unique<QFile>(path);
        EXPECT_TRUE(file->open(mode));
        return file;
    }

    static QString ReadFile(const QString& path, std::optional<TEAKey> key)
    {
        UberTextInputStream in(OpenFile(path, QIODevice::ReadOnly), std::move(key));
        return in.ReadAll(TextEncoding::UTF8);
    }

    ScopedFakeApp mApp;
    ScriptedDialogService mDialogs;
    QTemporaryDir mDir;
};

} // namespace

TEST_F(TextStreamsTest, PlainStreamWritesThroughAtOnce)
{
    const QString path = PathOf(u"quiz.xml"_s);
    UberTextOutputStream out(OpenFile(path, QIODevice::WriteOnly), false);
    out.WriteLine(u"a"_s);
    out.Write(u"bé"_s);
    EXPECT_EQ(Contents(path), "a" + AppInfo::EndOfLine().toUtf8() + "b\xC3\xA9");
    EXPECT_FALSE(out.IsEncryptionOn());
    EXPECT_TRUE(out.Close());
    EXPECT_FALSE(out.WriteError());
}

TEST_F(TextStreamsTest, EncipheringStreamWritesOnlyOnCloseAndReadsBackWithKeyOne)
{
    const QString path = PathOf(u"quiz.txt"_s);
    auto out = UberTextOutputStream::Create(path, true);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->IsEncryptionOn());
    out->WriteLine(u"<VeltraneLiveDoc>"_s);
    out->Write(u"Ödön 😀</VeltraneLiveDoc>"_s);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(out->Close());
    out.reset();

    const QByteArray written = Contents(path);
    EXPECT_TRUE(written.startsWith(TEA::GetDefaultSafeStartSequence().toLatin1()));
    EXPECT_FALSE(written.endsWith('\n'));
    const QString text = u"<VeltraneLiveDoc>"_s + AppInfo::EndOfLine() + u"Ödön 😀</VeltraneLiveDoc>"_s;
    EXPECT_EQ(TEA::Decipher(QString::fromLatin1(written), TEAKey(1)), text);
    EXPECT_EQ(ReadFile(path, TEAKey(1)), text);
    EXPECT_TRUE(mDialogs.mShownMessages.isEmpty());
}

TEST_F(TextStreamsTest, EmptyEncipheringStreamWritesTheEncipheredEmptyText)
{
    const QString path = PathOf(u"empty.txt"_s);
    auto out = UberTextOutputStream::Create(path, true);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(Contents(path).size(), 42);
    EXPECT_EQ(ReadFile(path, TEAKey(1)), QString());
}

TEST_F(TextStreamsTest, CreatedStreamReplacesTheOldFileOnlyOnClose)
{
    const QString path = PathOf(u"quiz.xml"_s);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    {
        auto out = UberTextOutputStream::Create(path, false);
        ASSERT_TRUE(out);
        out->Write(u"new"_s);
        // Dropped without Close: the old file stays whole.
    }
    EXPECT_EQ(Contents(path), "old");
    auto out = UberTextOutputStream::Create(path, false);
    out->Write(u"new"_s);
    EXPECT_TRUE(out->Close());
    EXPECT_TRUE(out->Close());
    EXPECT_EQ(Contents(path), "new");
}

TEST_F(TextStreamsTest, FailedWriteIsReturnedByClose)
{
    // A device open only for reading refuses every write.
    const QString path = PathOf(u"readonly.xml"_s);
    { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    UberTextOutputStream out(OpenFile(path, QIODevice::ReadOnly), true);
    out.Write(u"text"_s);
    EXPECT_FALSE(out.Close());
    EXPECT_TRUE(out.WriteError());
    EXPECT_EQ(UberTextOutputStream::Create(PathOf(u"no/such/folder/quiz.xml"_s), false), nullptr);
}

TEST_F(TextStreamsTest, KeyedInputReadsPlainFilesUnchanged)
{
    const QString path = PathOf(u"plain.vtd"_s);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<VeltraneDoc version=\"2.5.14\">caf\xC3\xA9 DEADBEEF 0123456789ABC</VeltraneDoc>\n");
    }
    // A plain text holding more than 18 upper-case hex digits deciphers to itself.
    const QString expected = u"<VeltraneDoc version=\"2.5.14\">café DEADBEEF 0123456789ABC</VeltraneDoc>\n"_s;
    EXPECT_EQ(ReadFile(path, std::nullopt), expected);
    EXPECT_EQ(ReadFile(path, TEAKey(1)), expected);

    UberTextInputStream in(OpenFile(path, QIODevice::ReadOnly), std::nullopt);
    EXPECT_EQ(in.Read(5, TextEncoding::UTF8), u"<Velt"_s);
    EXPECT_FALSE(in.IsEOF());
    in.ReadAll(TextEncoding::UTF8);
    EXPECT_TRUE(in.IsEOF());
    EXPECT_FALSE(in.ReadError());
}

// A document saved by an older version, or made elsewhere, may hold characters that XML cannot
// hold: they are left out as it is read, so that no view or writer meets them.
TEST_F(TextStreamsTest, ADocumentReadsWithoutTheCharactersXMLCannotHold)
{
    const QString path = PathOf(u"older.xml"_s);
    const QByteArray held = "<Value>\x01\x01</Value>\t\r\n<Q>a\x07\xEF\xBF\xBE" "b\xEF\xBF\xBF\x1b</Q>";
    const QString kept = u"<Value></Value>\t\r\n<Q>ab</Q>"_s;
    for (const qsizetype before : {qsizetype(0), (qsizetype(1) << 16) - 9}) {
        SCOPED_TRACE(before);
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(before, 'a') + held);
        }
        EXPECT_EQ(ReadFile(path, std::nullopt), QString(before, u'a') + kept);
    }
}

TEST_F(TextStreamsTest, LargeFilesReadAsOneDecodeOfAllTheirBytes)
{
    // A large file is read in blocks; sequences of two to four bytes, whole and broken, and a
    // U+FEFF (which only a file's first bytes drop) are put at the start, at the end, and across
    // the 1 MiB mark (a block's end) and just after it.
    constexpr qsizetype kBlock = qsizetype(1) << 20;
    const QByteArray kSequences[] = {"\xC3\xA9",         "\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xE6\x97",
                                     "\x97\x97\x97\x97", "\xF0",         "\xEF\xBB\xBF"};
    const QString path = PathOf(u"large.xml"_s);
    for (const QByteArray& sequence : kSequences) {
        for (qsizetype offset = 0; offset <= sequence.size(); ++offset) {
            QByteArray bytes = sequence + QByteArray(kBlock - offset - sequence.size(), 'a');
            bytes += sequence + QByteArray(100, 'b') + sequence;
            {
                QFile f(path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(bytes);
            }
            SCOPED_TRACE(sequence.toHex().toStdString() + " at " + std::to_string(offset));
            EXPECT_EQ(ReadFile(path, std::nullopt), QString::fromUtf8(bytes));
        }
    }
}

TEST_F(TextStreamsTest, BytesAroundBlockEndsReadAsOneDecodeOfTheWholeFile)
{
    // Whole and broken sequences, alone and before or after others, each put at every offset
    // across the first two block ends (64 KiB and 128 KiB).
    const QByteArray kPatterns[] = {
        "\xC3\xE2\x82\xAC",          // a lead byte cut short before a whole sequence
        "\xE2\x82\xE2\x82\xAC",      // a three-byte sequence cut short before a whole one
        "\xF0\x9F\x98\xF0\x9F\x98\x80", // and a four-byte one
        "\xC3\xC3\xC3\xA9",          // lead bytes in a row
        "\xF0\x9F\xC3\xA9x",         // a cut sequence, a whole one and ASCII
        "\xE2\x82\xAC\xF0\x9F\x98\x80", // whole sequences
        "\xC3\xA9\x97\x97\x97\x97", // stray continuation bytes
        "\xE0\x80\x80\xED\xA0\x80", // an overlong form and a surrogate
        "\xF8\x88\x80\x80\x80\xFF", // bytes that never begin a sequence
        "\xC3\xEF\xBB\xBF",          // a byte-order mark inside the text
    };
    const auto units = [](QStringView text) {
        std::string hex;
        for (const QChar c : text)
            hex += QString::number(c.unicode(), 16).toStdString() + ' ';
        return hex;
    };
    const QString path = PathOf(u"blocks.xml"_s);
    for (const qsizetype blockEnd : {qsizetype(1) << 16, qsizetype(2) << 16}) {
        for (const QByteArray& pattern : kPatterns) {
            for (qsizetype offset = blockEnd - pattern.size() - 1; offset <= blockEnd + 1; ++offset) {
                const QByteArray bytes = QByteArray(offset, 'a') + pattern + QByteArray(70000, 'b');
                {
                    QFile f(path);
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    ASSERT_EQ(f.write(bytes), bytes.size());
                }
                const QString read = ReadFile(path, std::nullopt);
                const QString expected = QString::fromUtf8(bytes);
                EXPECT_TRUE(read == expected) << pattern.toHex(' ').toStdString() << " at " << offset << " reads "
                                              << units(read.mid(offset, 8)) << "instead of "
                                              << units(expected.mid(offset, 8));
            }
        }
    }
}

TEST_F(TextStreamsTest, StreamsWithoutDeviceReportEveryCall)
{
    UberTextOutputStream out(nullptr, false);
    out.Write(u"x"_s);
    out.WriteLine(u"x"_s);
    out.Flush();
    EXPECT_TRUE(out.WriteError());
    EXPECT_EQ(mApp->mErrorMessages.size(), 4);
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"UberTextOutputStream was not setup properly"_s));

    mApp->mErrorMessages.clear();
    UberTextInputStream in(nullptr, std::nullopt);
    EXPECT_EQ(in.ReadAll(TextEncoding::UTF8), QString());
    EXPECT_TRUE(in.IsEOF());
    EXPECT_TRUE(in.ReadError());
    EXPECT_EQ(mApp->mErrorMessages.size(), 3);
    EXPECT_TRUE(mApp->mErrorMessages.last().endsWith(u"UberTextInputStream was not setup properly"_s));
}

TEST_F(TextStreamsTest, FileTextWriterWritesWhatAMemoryBlockHolds)
{
    // More than its buffer holds, so that the text reaches the file in several writes.
    const QString path = PathOf(u"quiz.xml"_s);
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::WriteOnly));
    FileTextWriter writer(std::move(file));
    UberMemoryBlock block(TextEncoding::UTF8);
    for (int i = 0; i < 20000; ++i) {
        const QString line = u"<Choice index=\""_s + QString::number(i) + u"\">Ödön 😀</Choice>"_s;
        writer.WriteLine(line);
        block.WriteLine(line);
        writer.Write(u"é"_s);
        block.Write(u"é"_s);
    }
    ASSERT_GT(block.Size(), 600 * 1024);
    EXPECT_FALSE(writer.WriteError());
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(Contents(path), block.Bytes());
}

TEST_F(TextStreamsTest, FileTextWriterReportsAFailedWriteAtClose)
{
    const QString path = PathOf(u"readonly.xml"_s);
    { QFile f(path); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    auto file = std::make_unique<QFile>(path);
    ASSERT_TRUE(file->open(QIODevice::ReadOnly));
    FileTextWriter refused(std::move(file));
    refused.WriteLine(u"text"_s);
    EXPECT_FALSE(refused.Close());
    EXPECT_TRUE(refused.WriteError());

    FileTextWriter none(nullptr);
    none.WriteLine(u"text"_s);
    EXPECT_TRUE(none.WriteError());
    EXPECT_FALSE(none.Close());
}
