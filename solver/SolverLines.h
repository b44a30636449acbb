// The line kinds every solver input file is made of (a value in a fixed-width field, then the
// keyword that names it), written in the C locale with LF line ends. A value the solver cannot
// read stops the write with an error that names the file, the subject and the keyword.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <exception>
#include <string_view>

class QIODevice;

// Stops the writing of a solver input file; the message says which file and why.
class CSolverWriteError : public std::exception
{
public:
    explicit CSolverWriteError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString& GetMessage() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// "%8d", "%17.9E" and "%8c" as the C library formats them in the C locale, whatever the
// process locale; "%17.9E" of a value that is not finite is never asked for.
QByteArray FormatInt8(int32_t value);
QByteArray FormatReal17(double value);
// "%<width>.9E".
QByteArray FormatReal(double value, int width);
// The 8-bit bytes of a name or path as the solver reads them.
QByteArray ToSolverText(const QString& text);

class CSolverLines
{
public:
    // The file name used in messages is the device's file name when it has one. The subject
    // (an object's path, an AMG set) is the device's "solverSubject" property, so that writers
    // handed only the device name the same subject.
    explicit CSolverLines(QIODevice& out);

    static void SetSubject(QIODevice& out, const QString& subject);
    static QString GetSubject(const QIODevice& out);

    // "%8d               %s\n"
    void Int(int32_t value, std::string_view keyword);
    // "%17.9E      %s\n"; a NaN or an infinity is refused.
    void Real(double value, std::string_view keyword);
    // "%8c               %s\n" with T or F.
    void Flag(bool on, std::string_view keyword);
    // "%8d%8d       %s\n"
    void IndexPair(int32_t first, int32_t second, std::string_view label);
    // "%8d%8d%23.9E\n": a link between two numbered nodes and its value.
    void Link(int32_t first, int32_t second, double value, std::string_view what);
    // "%17.9E\n" alone (grid coordinates, output times).
    void RealOnly(double value, std::string_view what);
    // A text line; a text holding CR or LF is refused, since every later line would shift.
    void Text(const QString& text, std::string_view what);
    void Text(std::string_view text);
    // Bytes exactly as given (fixed comment lines, pair lines without keyword).
    void Raw(std::string_view bytes);

    // An error about the current subject ("<subject>: <reason>").
    [[noreturn]] void Fail(const QString& reason) const;
    QString GetFileName() const { return m_fileName; }
    QIODevice& GetDevice() const { return m_out; }

private:
    void CheckFinite(double value, std::string_view keyword) const;

    QIODevice& m_out;
    QString m_fileName;
};

// The text form of a keyword for messages.
inline QString KeywordText(std::string_view keyword)
{
    return QString::fromLatin1(keyword.data(), static_cast<qsizetype>(keyword.size()));
}
