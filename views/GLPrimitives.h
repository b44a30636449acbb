// Immediate-mode drawing functions of the OpenGL toolkit: boxes, their faces and edges by the
// visibility bits of box nodes, box sets, clip planes round a box, cylinders and cones, prisms,
// pyramids, the seven-faced solver element, octahedron markers, two-sided quads and the rotation
// that turns an axis onto a direction. They draw into whatever context and list is current and
// keep no state. Faces are numbered axis * 2 + side; corner k takes x, y, z max from bits 0, 1, 2.
#pragma once

#include <cstdint>

struct TBox3d;
struct TBoxNode;
class TBoxSet;

// Called around and within every face a painted face routine draws.
class IBoxFacePainter
{
public:
    virtual void BeginFace(int face) = 0;
    virtual void EndFace(int face) = 0;
    virtual void Vertex(int face, const float* vertex) = 0;

protected:
    virtual ~IBoxFacePainter() = default;
};

// Loads each face's index as the picking name.
class TBoxFaceMarker : public IBoxFacePainter
{
public:
    void BeginFace(int face) override;
    void EndFace(int) override {}
    void Vertex(int, const float*) override {}
};

inline constexpr uint32_t kGLFaceBits = 0x3F;
inline constexpr uint32_t kGLEdgeBits = 0xFFF00;

// The corners of face f's triangle strip, drawn outward or inward.
extern const int kGLFaceStripOut[6][4];
extern const int kGLFaceStripIn[6][4];
// Edge e (bit 0x100 << e): the two corners it joins and its outward normal.
struct TGLEdge
{
    int c0;
    int c1;
    float normal[3];
};
extern const TGLEdge kGLEdges[12];
// The face index a painter hears for drawn face f: f outward, f ^ 1 inward.
inline int GLPainterFaceIndex(int face, bool outward) { return outward ? face : (face ^ 1); }

void GLDrawBoxEdges(const TBoxNode& node, uint32_t edgeMask, bool outward);
void GLDrawBoxFacesPainted(const TBoxNode& node, uint32_t faceMask, bool outward, IBoxFacePainter* painter);
void GLDrawBoxSetEdges(const TBoxSet& set);
void GLDrawBoxSetFaces(const TBoxSet& set, bool outward, IBoxFacePainter* painter, uint32_t faceMask);
void GLDrawBox(double x0, double y0, double z0, double x1, double y1, double z1, IBoxFacePainter* painter = nullptr);
void GLDrawWireBox(double x0, double y0, double z0, double x1, double y1, double z1);
void GLDrawWireBoxDivided(const TBox3d& box, int n);
// Planes 0-1 x, 2-3 y, 4-5 z; the free axis's pair is left alone (any other value: all six).
void GLSetBoxClipPlanes(const TBox3d& box, int freeAxis);
void GLEnableBoxClipPlanes(int freeAxis, bool enable);
// The clip planes a free axis leaves set, as a mask of planes 0-5.
uint32_t GLBoxClipPlaneMask(int freeAxis);
void GLDrawRectZ(double x0, double y0, double x1, double y1, double z);
// The given normal is left negated.
void GLDrawTwoSidedQuad(const double a0[3], const double a1[3], const double b0[3], const double b1[3], double normal[3]);
void GLDrawCylinderInBox(double x0, double y0, double z0, double x1, double y1, double z1, int axis, bool cone);
void GLDrawPyramid(const double apex[3], const double (*base)[3], int n, const double baseNormal[3],
                   const double (*sideNormals)[3]);
void GLDrawPrism(const double (*bottom)[3], const double (*top)[3], int n, const double (*sideNormals)[3],
                 const double bottomNormal[3], const double topNormal[3]);
// p holds P0-P5; normals: three quads, three triangles, the top.
void GLDrawHeptahedron(const double apex[3], const double (*p)[3], const double (*normals)[3]);
void GLDrawWirePyramid(const double apex[3], const double (*base)[3], int n);
void GLDrawWirePrism(const double (*bottom)[3], const double (*top)[3], int n);
void GLDrawWireHeptahedron(const double apex[3], const double (*p)[3]);
void GLDrawOctahedron(const double centre[3], const double half[3]);
void GLDrawOctahedronUniform(const double centre[3], double half);
void GLDrawWireOctahedron(const double centre[3], const double half[3]);
void GLDrawWireOctahedronUniform(const double centre[3], double half);
void GLIdentityMatrix(double m[16]);
// The rotation (column-major) turning the unit vector of the axis onto d; answers |d|.
double GLRotationToDirection(int axis, const double d[3], double m[16]);
