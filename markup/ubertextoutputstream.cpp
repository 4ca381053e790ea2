#include "markup/ubertextoutputstream.h"

#include "foundation/appinfo.h"
#include "foundation/appservices.h"
#include "foundation/fileflush.h"
#include "foundation/globals.h"
#include "markup/tea.h"
#include "markup/teakey.h"
#include "markup/textencoding.h"

#include <QFileDevice>
#include <QSaveFile>

#include <functional>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWebQuizDataKey = 1;

} // namespace

UberTextOutputStream::UberTextOutputStream(std::unique_ptr<QIODevice> device, bool encipher)
    : mTOS(std::move(device))
    , mEncrypt(encipher)
{
}

UberTextOutputStream::~UberTextOutputStream()
{
    if (mEncipherWrite.valid())
        mEncipherWrite.wait();
    if (!mTOS || mClosed)
        return;
    // A save file left uncommitted is discarded when it goes, so the old file stays whole.
    if (!qobject_cast<QSaveFile*>(mTOS.get()))
        mTOS->close();
}

std::unique_ptr<UberTextOutputStream> UberTextOutputStream::Create(const QString& path, bool encipher)
{
    auto file = std::make_unique<QSaveFile>(path);
    if (FileFlush::Open(*file) != 0)
        return nullptr;
    return std::make_unique<UberTextOutputStream>(std::move(file), encipher);
}

bool UberTextOutputStream::IsSetUp() const
{
    return Globals::Assert(mTOS != nullptr, u"UberTextOutputStream was not setup properly"_s);
}

void UberTextOutputStream::WriteBytes(QByteArrayView bytes)
{
    if (mClosed) {
        mWriteError = true;
        return;
    }
    if (mTOS->write(bytes.data(), bytes.size()) != bytes.size())
        mWriteError = true;
}

QByteArray& UberTextOutputStream::PendingBytes()
{
    return mEncrypt ? mAllText : mPending;
}

void UberTextOutputStream::BytesAppended()
{
    if (!IsSetUp()) {
        PendingBytes().clear();
        return;
    }
    if (mEncrypt)
        return;
    WriteBytes(mPending);
    mPending.resize(0);
    Flush();
}

void UberTextOutputStream::Flush()
{
    if (!IsSetUp() || mEncrypt || mClosed)
        return;
    if (auto* file = qobject_cast<QFileDevice*>(mTOS.get())) {
        if (!file->flush())
            mWriteError = true;
    }
}

bool UberTextOutputStream::WriteError() const
{
    if (!IsSetUp())
        return true;
    return mWriteError;
}

std::function<void()> UberTextOutputStream::PrepareEncipherAndWrite()
{
    // What needs the application or may tell the user is done here, on the calling thread.
    const int keyLength = CoreApp().mEncryptionKeyLength;
    TEA::PrepareToEncipher(keyLength);
    return [this, key = TEAKey(kWebQuizDataKey), keyLength] {
        TEA::EncipherUtf8Prepared(mAllText, key, keyLength, [this](QByteArrayView digits) { WriteBytes(digits); });
    };
}

void UberTextOutputStream::StartClosing()
{
    if (!mEncrypt || !IsSetUp() || mClosed || mEncipherWrite.valid())
        return;
    std::function<void()> encipherAndWrite = PrepareEncipherAndWrite();
    try {
        mEncipherWrite = std::async(std::launch::async, encipherAndWrite);
    } catch (const std::system_error&) {
        // No thread to be had: Close does the work on the calling thread.
        mEncipherWrite = std::async(std::launch::deferred, std::move(encipherAndWrite));
    }
}

bool UberTextOutputStream::Close()
{
    if (!IsSetUp())
        return false;
    if (mClosed)
        return mCloseResult;
    if (mEncipherWrite.valid())
        mEncipherWrite.get();
    else if (mEncrypt)
        PrepareEncipherAndWrite()();
    mClosed = true;
    bool ok = !mWriteError;
    if (auto* saveFile = qobject_cast<QSaveFile*>(mTOS.get())) {
        if (ok)
            ok = FileFlush::Commit(*saveFile) == 0;
        else
            saveFile->cancelWriting();
    } else {
        if (auto* file = qobject_cast<QFileDevice*>(mTOS.get()))
            ok = file->flush() && ok;
        mTOS->close();
    }
    mWriteError = !ok;
    mCloseResult = ok;
    return ok;
}
