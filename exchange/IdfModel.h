// The IDF board model as the board import walks it: a board with its outline, drilled holes and
// component placements, and libraries of component definitions. The model loader hands these
// out as shared objects; every length is in metres and every angle in degrees. A call that
// fails throws CIdfError, which names the file, the line and the cause.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class IProgressListener;

class CIdfError : public std::runtime_error
{
public:
    CIdfError(const QString& file, int line, const QString& cause);

    const QString& GetFile() const { return m_file; }
    int GetLine() const { return m_line; } // 0 when the cause is the file as a whole
    const QString& GetCause() const { return m_cause; }
    // "file, line n: cause" (or "file: cause"), as the import's log shows it.
    QString Describe() const;

private:
    QString m_file;
    int m_line;
    QString m_cause;
};

struct TIdfPoint
{
    double x = 0.0;
    double y = 0.0;
    friend bool operator==(const TIdfPoint&, const TIdfPoint&) = default;
};

// A segment is asked for each kind in turn (dynamic_cast); the first it is decides.
class IIdfSegment
{
public:
    virtual ~IIdfSegment() = default;
};

class IIdfLineSegment : public virtual IIdfSegment
{
public:
    virtual TIdfPoint GetStart() const = 0;
    virtual TIdfPoint GetEnd() const = 0;
};

class IIdfArcSegment : public virtual IIdfSegment
{
public:
    virtual TIdfPoint GetStart() const = 0;
    virtual TIdfPoint GetEnd() const = 0;
    virtual double GetAngle() const = 0; // included angle, degrees, counterclockwise when positive
};

class IIdfCircleSegment : public virtual IIdfSegment
{
public:
    virtual TIdfPoint GetCenter() const = 0;
    virtual double GetRadius() const = 0;
};

using TIdfSegmentPtr = std::shared_ptr<const IIdfSegment>;

class IIdfCurve
{
public:
    virtual ~IIdfCurve() = default;
    virtual std::vector<TIdfSegmentPtr> GetSegments() const = 0;
};

using TIdfCurvePtr = std::shared_ptr<const IIdfCurve>;

class IIdfOutline
{
public:
    virtual ~IIdfOutline() = default;
    virtual double GetTopZ() const = 0;
    virtual double GetBottomZ() const = 0;
    virtual TIdfCurvePtr GetCurve() const = 0;
    virtual std::vector<TIdfCurvePtr> GetCutouts() const = 0;
    // None when the file gives no usable value.
    virtual std::optional<double> GetThermalConductivity() const = 0;
    virtual std::optional<double> GetThetaJB() const = 0;
    virtual std::optional<double> GetThetaJC() const = 0;
};

using TIdfOutlinePtr = std::shared_ptr<const IIdfOutline>;

class IIdfHole
{
public:
    static constexpr int kPin = 0, kMounting = 1, kVia = 2, kTooling = 3, kOther = 4;
    virtual ~IIdfHole() = default;
    virtual TIdfPoint GetCenter() const = 0;
    virtual double GetDiameter() const = 0;
    virtual int GetKind() const = 0;
};

using TIdfHolePtr = std::shared_ptr<const IIdfHole>;

class IIdfPlacementGeometry
{
public:
    static constexpr int kTop = 0, kBottom = 1;
    virtual ~IIdfPlacementGeometry() = default;
    virtual TIdfPoint GetLocation() const = 0;
    virtual double GetMountingOffset() const = 0;
    virtual double GetRotation() const = 0; // degrees
    virtual int GetSide() const = 0;
    virtual bool IsPlaced() const = 0;
};

class IIdfPlacement
{
public:
    virtual ~IIdfPlacement() = default;
    virtual QString GetPackageName() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual QString GetRefDes() const = 0;
    virtual const IIdfPlacementGeometry& GetGeometry() const = 0;
};

using TIdfPlacementPtr = std::shared_ptr<const IIdfPlacement>;

class IIdfComponent
{
public:
    virtual ~IIdfComponent() = default;
    virtual QString GetPackageName() const = 0;
    virtual QString GetPartNumber() const = 0;
    virtual std::vector<TIdfOutlinePtr> GetOutlines() const = 0;
    // In the unit that, divided by 1,000,000, gives watts; none when the file gives none.
    virtual std::optional<double> GetPower() const = 0;
};

using TIdfComponentPtr = std::shared_ptr<const IIdfComponent>;

class IIdfBoard
{
public:
    virtual ~IIdfBoard() = default;
    virtual QString GetBoardName() const = 0;
    virtual std::vector<TIdfOutlinePtr> GetOutlines() const = 0;
    virtual std::vector<TIdfHolePtr> GetHoles() const = 0;
    virtual std::vector<TIdfPlacementPtr> GetPlacements() const = 0;
};

using TIdfBoardPtr = std::shared_ptr<const IIdfBoard>;

class IIdfLibrary
{
public:
    virtual ~IIdfLibrary() = default;
    virtual std::vector<TIdfComponentPtr> GetComponents() const = 0;
};

using TIdfLibraryPtr = std::shared_ptr<const IIdfLibrary>;

// Reads board and library files; progress (may be null) hears the share of the file read.
class IIdfModelLoader
{
public:
    virtual ~IIdfModelLoader() = default;
    virtual TIdfBoardPtr LoadBoard(const QString& path, IProgressListener* progress) = 0;
    virtual TIdfLibraryPtr LoadLibrary(const QString& path, IProgressListener* progress) = 0;
};

// The loader the program uses: installed once (RegisterExchangeClasses installs ours), made anew
// for each import. Installing one also tells the application that a loader is there.
using TIdfLoaderFactory = std::function<std::unique_ptr<IIdfModelLoader>()>;
void InstallIdfModelLoader(TIdfLoaderFactory factory);
// Null when none is installed.
std::unique_ptr<IIdfModelLoader> CreateIdfModelLoader();

// The import's string: its "%s" and "%d" markers take the arguments in order, "%%" is "%".
QString LoadIdfText(uint32_t id, const QStringList& args = {});

// Placements find their definition by part number and package name, exactly.
QString MakeIdfKey(const QString& partNumber, const QString& packageName);

// What a successful load holds: the board and the definitions by key (the first of a key kept).
struct TIdfLoadedModel
{
    TIdfBoardPtr board;
    std::map<QString, TIdfComponentPtr> definitions;

    // Inserts unless the key is there already; true when inserted.
    bool AddDefinition(const TIdfComponentPtr& component);
    TIdfComponentPtr FindDefinition(const IIdfPlacement& placement) const;
};
