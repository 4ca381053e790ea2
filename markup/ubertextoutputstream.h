#pragma once

#include "markup/uberwriteable.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QIODevice;

// Writes a document to a file, plain or enciphered as a whole.
// Plain: every write goes to the device and is flushed at once. Enciphering: the text is
// gathered and written by Close, enciphered with built-in key 1 at the application's key
// length, as one run of hex digits. Close ends the file in both modes and says whether
// everything reached it; a stream destroyed without Close only releases its device (a
// file made by Create is then left as it was).
class UberTextOutputStream final : public UberWriteable
{
public:
    // The device must be open for writing; the stream owns it. A null device makes a
    // stream whose every call is an internal error.
    UberTextOutputStream(std::unique_ptr<QIODevice> device, bool encipher);
    ~UberTextOutputStream() override;

    // A stream on a new copy of the file that replaces it only when Close succeeds;
    // null when the copy cannot be created.
    static std::unique_ptr<UberTextOutputStream> Create(const QString& path, bool encipher);

    void Flush() override;
    bool WriteError() const override;
    bool IsEncryptionOn() const { return mEncrypt; }

    // Writes the enciphered text (enciphering mode), flushes and closes; for a stream made
    // by Create, puts the new file in place. False when any write or the replacement
    // failed. Later calls return the first result.
    bool Close();
    // Enciphering mode: starts Close's enciphering and writing on a worker thread, so that the
    // caller can go on with other work; nothing but Close (which waits for it and finishes) and
    // the destructor may follow. Does nothing in plain mode or once closed.
    void StartClosing();

protected:
    QByteArray& PendingBytes() override;
    // Plain: the written bytes go to the device and are flushed. Enciphering: they stay gathered.
    void BytesAppended() override;

private:
    bool IsSetUp() const;
    void WriteBytes(QByteArrayView bytes);
    // Readies the cipher on this thread and gives the work that enciphers the gathered text and
    // writes its digits, which may run on any thread.
    std::function<void()> PrepareEncipherAndWrite();

    std::unique_ptr<QIODevice> mTOS;
    bool mEncrypt = false;
    QByteArray mAllText;  // UTF-8, gathered for enciphering
    QByteArray mPending;  // UTF-8 of the write under way (plain)
    bool mWriteError = false;
    std::future<void> mEncipherWrite;  // StartClosing's work
    bool mClosed = false;
    bool mCloseResult = false;
};
