// COptCenter's exchange with the solver: the request for the objective functions and the
// solver-computed constraints of a case ("objfunc.dat", written with LF), and the answer the
// solver leaves in its place (read accepting CR LF; values read in the C locale as floats).
#include "studies/OptCenter.h"

#include "document/FernixDoc.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/SafeSave.h"
#include "studies/OptKinds.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QFileDevice>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace {

QByteArray CountLine(int32_t value, const char* text)
{
    return QString::asprintf("%5d                  %s\n", value, text).toLatin1();
}

// The whitespace-separated tokens of the answer: CR LF and LF alike.
QList<QByteArray> Tokens(const QByteArray& bytes)
{
    return bytes.simplified().split(' ');
}

bool ParseInt(const QByteArray& token, int32_t& value)
{
    bool ok = false;
    value = token.toInt(&ok);
    return ok;
}

// "%E" as the solver wrote it, read as a single-precision number in the C locale.
bool ParseValue(const QByteArray& token, double& value)
{
    const QByteArray text = token + '\0';
    char* end = nullptr;
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = uselocale(c);
    const float v = std::strtof(text.constData(), &end);
    uselocale(previous);
    freelocale(c);
    if (end == text.constData() || *end != '\0' || !std::isfinite(v))
        return false;
    value = double(v);
    return true;
}

} // namespace

QByteArray COptCenter::FormatObjFuncRequest(int32_t caseIndex) const
{
    const COptCenterCase& optCase = *GetCase(caseIndex);
    const CNodeObj* container = m_doc ? m_doc->GetCurrentContainer() : nullptr;
    auto pathOf = [container](const CNodeObj* object) { return GetNodePath(object, container, true).toUtf8(); };
    int32_t count = int32_t(optCase.funcParts.size());
    for (const auto& part : optCase.constraintParts)
        count += IsSolverConstraintKind(part->kind) ? 1 : 0;
    QByteArray bytes = CountLine(count, "Number OF");
    for (const auto& part : optCase.funcParts)
        bytes += QByteArray::number(part->kind) + ' ' + pathOf(part->object) + '\n';
    for (const auto& part : optCase.constraintParts)
        if (IsSolverConstraintKind(part->kind))
            bytes += QByteArray::number(GetConstraintSolverCode(part->kind)) + ' ' + pathOf(part->object) + '\n';
    return bytes + CountLine(caseIndex, "Number Case");
}

bool COptCenter::WriteObjFuncFile(const QString& path)
{
    // A restarted case keeps its index: an old answer left here would read as new.
    QFile::remove(path);
    if (!GetCurrentCase())
        return false;
    const QByteArray bytes = FormatObjFuncRequest(m_currentCase);
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool COptCenter::ReadObjFuncFile(const QString& path, int32_t caseIndex)
{
    if (caseIndex < 0 || caseIndex >= GetCaseCount())
        return false;
    COptCenterCase& optCase = *GetCase(caseIndex);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No answer is a few lines per item; a file much larger is no answer.
    const QByteArray bytes = file.read(1 << 20);
    file.close();

    // Total Mass comes from the model, never from the solver; without a value there is no penalty.
    for (const auto& part : optCase.constraintParts)
        if (!IsSolverConstraintKind(part->kind)) {
            double value = 0.0;
            part->value = part->object && part->object->GetConstraintValue(part->kind, value) ? value : part->limit;
        }

    std::vector<COptCenterConstraintPart*> solverParts;
    for (const auto& part : optCase.constraintParts)
        if (IsSolverConstraintKind(part->kind))
            solverParts.push_back(part.get());
    const int32_t expected = int32_t(optCase.funcParts.size() + solverParts.size());
    const QList<QByteArray> tokens = Tokens(bytes);
    int32_t count = 0, answeredCase = -1;
    if (tokens.size() != 2 * expected + 2 || !ParseInt(tokens[0], count) || count != expected ||
        !ParseInt(tokens.last(), answeredCase) || answeredCase != caseIndex)
        return false;
    std::vector<double> values(static_cast<size_t>(expected));
    for (int32_t i = 0; i < expected; ++i) {
        int32_t item = 0;
        if (!ParseInt(tokens[1 + 2 * i], item) || !ParseValue(tokens[2 + 2 * i], values[size_t(i)]))
            return false;
    }
    size_t next = 0;
    for (const auto& part : optCase.funcParts)
        part->result = values[next++];
    for (COptCenterConstraintPart* part : solverParts)
        part->value = values[next++];
    return true;
}

QString COptCenter::UnansweredReason(const QString& answerPath)
{
    // The solver leaves a request it cannot answer in place and says why in its output.
    constexpr const char* kRefusal = "Warning: the objective request was not answered: ";
    QFile output(QFileInfo(answerPath).dir().filePath(QStringLiteral("output.dat")));
    QString reason;
    if (output.open(QIODevice::ReadOnly)) {
        while (!output.atEnd()) {
            const QByteArray line = output.readLine(1 << 16).trimmed();
            if (line.startsWith(kRefusal))
                reason = QString::fromUtf8(line.mid(int(qstrlen(kRefusal))));
        }
    }
    if (!reason.isEmpty())
        return reason;
    return QFile::exists(answerPath) ? QStringLiteral("the answer file is incomplete or of another case")
                                     : QStringLiteral("the solver left no answer file");
}
