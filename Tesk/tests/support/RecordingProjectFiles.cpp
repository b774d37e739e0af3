#include "RecordingProjectFiles.h"

int RecordingProjectFiles::call(const QString &operation, const QString &path)
{
    m_calls->append(path.isEmpty() ? operation : operation + QLatin1Char(' ') + path);
    return m_results->value(operation, 0);
}
