/*
 * Builds exceptions that carry a readable call stack. The message constructor captures the stack
 * at the point where it runs, while the other constructor keeps the one it is given. Captured
 * frames go one by one through a demangling helper, which hands a line back unchanged when it
 * can't make it more readable.
 */
#include "app/runtimeexception.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {

// "binary(mangled+0x1f) [0x...]" becomes "binary(demangled+0x1f) [0x...]".
QString ReadableFrame(const char* symbol)
{
    QString frame = QString::fromLocal8Bit(symbol);
    const qsizetype open = frame.indexOf(QLatin1Char('('));
    const qsizetype plus = frame.indexOf(QLatin1Char('+'), open);
    // This also catches a missing plus (-1) and an empty name: in "app(+0x1f)" open is 3 and plus
    // is 4, so there is nothing to demangle.
    if (open < 0 || plus <= open + 1)
        return frame;
    const QByteArray mangled = frame.mid(open + 1, plus - open - 1).toLocal8Bit();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !demangled)
        return frame;
    return frame.left(open + 1) + QString::fromLocal8Bit(demangled.get()) + frame.mid(plus);
}

} // namespace

RuntimeException::RuntimeException(const QString& message, Kind kind)
    : mKind(kind)
    , mMessage(message)
    , mStack(CaptureStack(1))
    , mWhat(message.toUtf8())
{
}

RuntimeException::RuntimeException(Kind kind, const QStringList& stack)
    : mKind(kind)
    , mStack(stack)
{
}

QStringList RuntimeException::CaptureStack(int skip)
{
    void* frames[64];
    const int count = backtrace(frames, 64);
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    QStringList stack;
    if (!symbols)
        return stack;
    // Frame 0 is this function; the constructor passes 1, so its own frame goes too and the list
    // starts at frame 2.
    for (int i = 1 + skip; i < count; ++i)
        stack.append(ReadableFrame(symbols.get()[i]));
    return stack;
}
