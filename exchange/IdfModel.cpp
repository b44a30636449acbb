/*
 * Holds the shared parts of the import: the error text, the place where the loader factory is
 * kept, the definition lookup and the message formatter. A loader has to be installed before one
 * can be created, and both steps go through the same static factory. Definitions are stored and
 * looked up through one key function, so the two sides cannot drift apart.
 */
#include "exchange/IdfModel.h"

#include "foundation/AppFacade.h"
#include "platform/StringTable.h"

#include <QtCore/QUuid>

CIdfError::CIdfError(const QString& file, int line, const QString& cause)
    : std::runtime_error(cause.toStdString()), m_file(file), m_line(line), m_cause(cause)
{
}

QString CIdfError::Describe() const
{
    if (m_line > 0)
        return QStringLiteral("%1, line %2: %3").arg(m_file).arg(m_line).arg(m_cause);
    return QStringLiteral("%1: %2").arg(m_file, m_cause);
}

namespace {

TIdfLoaderFactory& InstalledFactory()
{
    static TIdfLoaderFactory factory;
    return factory;
}

} // namespace

void InstallIdfModelLoader(TIdfLoaderFactory factory)
{
    // The parameter is moved from here, so the test below asks the stored factory. An empty
    // factory uninstalls the loader and passes on an empty id.
    InstalledFactory() = std::move(factory);
    // Every installation names its loader alike, from the loader's ProgID.
    InstallModelLoaderClsid(InstalledFactory()
                                ? QUuid::createUuidV5(QUuid(), QStringLiteral("Fernix.Morvane.ModelLoader")).toRfc4122()
                                : QByteArray());
}

std::unique_ptr<IIdfModelLoader> CreateIdfModelLoader()
{
    return InstalledFactory() ? InstalledFactory()() : nullptr;
}

QString MakeIdfKey(const QString& partNumber, const QString& packageName)
{
    return partNumber + QLatin1Char(';') + packageName;
}

bool TIdfLoadedModel::AddDefinition(const TIdfComponentPtr& component)
{
    if (!component)
        return false;
    // emplace leaves an existing entry alone, so a repeated key returns false.
    return definitions.emplace(MakeIdfKey(component->GetPartNumber(), component->GetPackageName()), component).second;
}

TIdfComponentPtr TIdfLoadedModel::FindDefinition(const IIdfPlacement& placement) const
{
    const auto it = definitions.find(MakeIdfKey(placement.GetPartNumber(), placement.GetPackageName()));
    return it == definitions.end() ? nullptr : it->second;
}

QString LoadIdfText(uint32_t id, const QStringList& args)
{
    const QString format = LoadString(id);
    QString text;
    qsizetype next = 0;
    // With arguments 3 and 7, "%s of %d%%" becomes "3 of 7%". Inserted arguments are not scanned
    // again, and a marker with no argument left stays as written.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        const QChar marker = i + 1 < format.size() ? format[i + 1] : QChar();
        if (c == QLatin1Char('%') && marker == QLatin1Char('%')) {
            text += QLatin1Char('%');
            ++i;
        } else if (c == QLatin1Char('%') && (marker == QLatin1Char('s') || marker == QLatin1Char('d')) &&
                   next < args.size()) {
            text += args[next++];
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}
