#include "platform/macosexception.h"

MacOSException::MacOSException(const QString& functionName, int errorCode)
    : std::runtime_error(QString(functionName + QStringLiteral(" failed: ") + QString::number(errorCode)).toStdString())
    , pOSError(errorCode)
    , pFunctionName(functionName)
{
}
