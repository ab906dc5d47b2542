// The game kit: every operation and type the game calls beneath it.
// The game includes only this header (and the standard library); the kit's
// implementation lives in kit/ and is built on SDL2, OpenGL, libpng, FreeType,
// SDL2_mixer and assimp.
//
// Handles are ints. Each family counts from 1 and never reuses a number; 0 is
// never issued and -1 means failure. Any call given -1, 0, an unknown or a
// deleted handle does nothing and returns a harmless value.
#pragma once

#include <cstdint>

// ---- kit types -------------------------------------------------------------

typedef int GraphHandle;
typedef int ModelHandle;
typedef int SoundHandle;
typedef int FontHandle;
typedef uint32_t ScreenColor;  // packed 0x00RRGGBB

struct Vector3 {
  float x, y, z;
};

// Row vectors, translation in the last row: p' = p * M.
struct Matrix4 {
  float m[4][4];
};

// Diffuse colour of a world-triangle vertex, bytes in b, g, r, a order.
struct VertexColor {
  uint8_t b, g, r, a;
};

// Vertex of DrawWorldTriangles.
struct PolyVertex {
  Vector3 position;
  Vector3 normal;
  VertexColor diffuse;
  VertexColor specular;
  float u, v;
  float su, sv;
};

// One triangle touched by a collision query, or the answer of a segment test
// (then `hit` says whether anything was hit and `position` where).
struct HitPolygon {
  int hit;
  Vector3 position;
  int frame_index;
  int polygon_index;
  int material_index;
  Vector3 corners[3];
  Vector3 normal;
};

// Triangles touched by a sphere or capsule query, in (frame, polygon) order.
// The list stays valid until ReleaseCollisionResult.
struct HitPolygonList {
  int count;
  HitPolygon* polygons;
};

// ---- window, frame, time, random -------------------------------------------

int ConfigureScreenMode(int width, int height, int colour_bits, int refresh_rate);  // recorded before start
int SetWindowCaption(const char* caption);            // window title (recorded before start)
int SetWindowIconResource(int resource_id);          // icon: the PNG icon in the game directory
int ChangeWindowMode(int windowed);                   // 1 windowed, 0 full screen (before start)
int InitializeLibrary(void);                          // opens window, GL, audio, input; < 0 on failure
int ShutdownLibrary(void);                            // releases everything the kit holds
int PumpWindowMessages(void);                         // events + input snapshot; non-zero once closed
int SetDrawTarget(int target);                        // -2: the back buffer; resets the projection
int ClearDrawTarget(int flag);                        // black colour, cleared depth
int PresentBackBuffer(void);                          // shows the finished 800 x 600 frame
// Writes the back buffer as it is now (before presenting) as a 24-bit BMP.
int SaveDrawScreen(int x1, int y1, int x2, int y2, const char* path, int type, int quality,
                   int flag, int unused);
uint32_t GetTickCount(void);                          // monotonic milliseconds
int GetRandomUpTo(int max);                           // uniform over 0..max inclusive

// ---- input ------------------------------------------------------------------

enum KeyCode {
  KEY_NONE = 0,
  KEY_ESCAPE, KEY_F1, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8,
  KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT,
  KEY_NUMPAD0, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3, KEY_NUMPAD4,
  KEY_NUMPAD5, KEY_NUMPAD6, KEY_NUMPAD7, KEY_NUMPAD8, KEY_NUMPAD9,
  KEY_RETURN, KEY_ADD, KEY_SUBTRACT, KEY_MULTIPLY, KEY_DECIMAL,
  KEY_Z, KEY_X, KEY_C, KEY_A, KEY_S, KEY_D, KEY_Q, KEY_W, KEY_E,
  KEY_LSHIFT, KEY_SPACE,
  KEY_COUNT
};

enum { PAD_ID_FIRST = 1 };

enum PadInputBit {
  PAD_BIT_DOWN = 0x1,
  PAD_BIT_LEFT = 0x2,
  PAD_BIT_RIGHT = 0x4,
  PAD_BIT_UP = 0x8,
  PAD_BIT_BUTTON_0 = 0x10,
  PAD_BIT_BUTTON_1 = 0x20,
  PAD_BIT_BUTTON_2 = 0x40,
  PAD_BIT_BUTTON_3 = 0x80,
  PAD_BIT_BUTTON_4 = 0x100,
  PAD_BIT_BUTTON_5 = 0x200,
  PAD_BIT_BUTTON_6 = 0x400,
  PAD_BIT_BUTTON_7 = 0x800,
};

int IsKeyDown(int key);                               // non-zero while held (last pump's snapshot)
int GetPadInputBits(int pad);                         // PadInputBit mask, 0 without a pad

// ---- 2-D drawing and images -------------------------------------------------

GraphHandle LoadGraphFile(const char* path, int unused);  // PNG; -1 on failure
// Cuts `count` cells of w x h row by row from the top-left into table[]; all -1 on failure.
int LoadGraphSheet(const char* path, int count, int across, int down, int width, int height,
                   GraphHandle* table);
int DeleteGraphHandle(GraphHandle image);
int GetGraphSize(GraphHandle image, int* width, int* height);  // 0, or -1 for a bad handle
int DrawGraphAt(int x, int y, GraphHandle image, int transparent);
int DrawGraphPart(int x, int y, int src_x, int src_y, int width, int height, GraphHandle image,
                  int transparent, int mirrored);
int DrawGraphStretched(int x1, int y1, int x2, int y2, GraphHandle image, int transparent);
int DrawGraphMirrored(int x, int y, GraphHandle image, int transparent);  // left-right mirror
int DrawScreenBox(int x1, int y1, int x2, int y2, ScreenColor colour, int filled);  // end exclusive
int DrawScreenLine(int x1, int y1, int x2, int y2, ScreenColor colour, int thickness = 1);
int SetBlendMode(int mode, int parameter);            // 1: alpha a/255 on later 2-D draws; 0: none
ScreenColor MakeScreenColor(int r, int g, int b);    // low 8 bits of each

// ---- text and fonts (Shift-JIS text) ----------------------------------------

int AddFontResourceExA(const char* path, unsigned flags, void* reserved);  // private font file
FontHandle CreateFontToHandle(const char* face, int size, int thickness, int type, int charset,
                              int edge_size, int italic, int p8, int p9);  // type 1: edged
int DeleteFontHandle(FontHandle font);
int DrawStringWithFont(int x, int y, const char* text, ScreenColor colour, FontHandle font,
                       ScreenColor edge_colour = 0);
int DrawStringDefaultFont(int x, int y, const char* text, ScreenColor colour,
                          ScreenColor edge_colour = 0);  // the 16-px gothic
int DrawFormattedString(int x, int y, ScreenColor colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- 3-D state and primitives ------------------------------------------------

int EnableFog(int on);
int SetFogRgb(int r, int g, int b);                   // clamped to 0..255
int SetFogRange(float start, float end);              // linear fog, 3-D draws only
int EnableLighting(int on);
int EnableDepthTest3D(int on);
int EnableDepthWrite3D(int on);

enum TextureAddressMode {
  TEXADDRESS_WRAP = 1,
  TEXADDRESS_MIRROR = 2,
  TEXADDRESS_CLAMP = 3,
};
int SetTextureAddressing(int mode);                   // for the world-triangle and billboard draws

int DrawGraphBillboard(float x, float y, float z, float centre_x, float centre_y, float size,
                       float angle, GraphHandle image, int transparent, int reverse);
int DrawWorldLine(Vector3 start, Vector3 end, ScreenColor colour);
int DrawWorldSphere(Vector3 centre, float radius, int divisions, ScreenColor diffuse,
                    ScreenColor specular, int filled);
int DrawWorldTriangles(const PolyVertex* vertices, int triangle_count, GraphHandle image,
                       int transparent);
VertexColor MakeVertexColor(int r, int g, int b, int a);

// ---- camera and vector maths ----------------------------------------------

int SetCameraEyeAndTarget(Vector3 eye, Vector3 target);  // up +y; eye above target is handled
// Screen x, y in pixels of the 800 x 600 target and depth, strictly inside (0, 1)
// exactly when the point is in front of the eye and inside the view.
Vector3 WorldToScreen(Vector3 point);
Matrix4 MakeRotationY(float angle);
Matrix4 MakeRotationZ(float angle);
Vector3 NormalizeVector(Vector3 v);                   // the zero vector stays zero
float VectorLength(Vector3 v);

// ---- models and animation ----------------------------------------------------

ModelHandle LoadModelFile(const char* path);          // .x and .mqo; -1 on failure
ModelHandle CloneModel(ModelHandle model);
int DeleteModelHandle(ModelHandle model);
int SetModelPosition(ModelHandle model, Vector3 position);
int SetModelScale(ModelHandle model, Vector3 scale);
int SetModelRotation(ModelHandle model, Vector3 radians);  // about x, then y, then z
Vector3 GetModelPosition(ModelHandle model);
int EnableModelDepthWrite(ModelHandle model, int on);
int DrawModel(ModelHandle model);                     // visible meshes
int DrawModelMesh(ModelHandle model, int mesh);       // one mesh, even when hidden
int SetModelMeshVisible(ModelHandle model, int mesh, int visible);
int GetModelMeshCount(ModelHandle model);
Vector3 GetModelMeshMin(ModelHandle model, int mesh);
Vector3 GetModelMeshMax(ModelHandle model, int mesh);
int IsModelMeshTranslucent(ModelHandle model, int mesh);
int GetModelFrameCount(ModelHandle model);
Vector3 GetModelFramePosition(ModelHandle model, int frame);  // world position of the frame
Matrix4 GetModelFrameLocalMatrix(ModelHandle model, int frame);
int SetModelFrameLocalMatrix(ModelHandle model, int frame, Matrix4 matrix);
int ResetModelFrameLocalMatrix(ModelHandle model, int frame);
// Smallest free attach index, or -1. source -1: the model's own file; else that
// model's animation drives this model's frames matched by name.
int AttachModelAnimation(ModelHandle model, int animation, ModelHandle source, int flag);
int DetachModelAnimation(ModelHandle model, int attach);
int SetAttachedAnimationTime(ModelHandle model, int attach, float time);
float GetAttachedAnimationLength(ModelHandle model, int attach);
int SetAttachedAnimationWeight(ModelHandle model, int attach, float weight);
int GetAttachedAnimationIndex(ModelHandle model, int attach);

// ---- collision -------------------------------------------------------------------

int BuildModelCollision(ModelHandle model, int frame, int div_x, int div_y, int div_z);
HitPolygonList CollideModelSphere(ModelHandle model, int frame, Vector3 centre, float radius);
HitPolygonList CollideModelCapsule(ModelHandle model, int frame, Vector3 end1, Vector3 end2,
                                   float radius);
HitPolygon CollideModelSegment(ModelHandle model, int frame, Vector3 start, Vector3 end);  // nearest
int ReleaseCollisionResult(HitPolygonList* list);
HitPolygon SegmentTriangleHit(Vector3 start, Vector3 end, Vector3 c0, Vector3 c1, Vector3 c2);
int CapsuleTriangleHit(Vector3 end1, Vector3 end2, float radius, Vector3 c0, Vector3 c1,
                       Vector3 c2);

// ---- sound and music ---------------------------------------------------------

enum { PLAY_ONCE = 1, PLAY_LOOP = 3 };

SoundHandle LoadSoundFile(const char* path, int voices, int unused);  // whole file, n overlapping
int PlaySoundHandle(SoundHandle sound, int type, int from_start);
int StopSoundHandle(SoundHandle sound);
int DeleteSoundHandle(SoundHandle sound);
int DeleteAllSoundHandles(int unused);
int SetSoundVolume(int volume, SoundHandle sound);    // 0..255, clamped
int PlayMusicFile(const char* path, int type);        // streamed, looping, replaces the stream
int StopMusicPlayback(void);

// ---- files -----------------------------------------------------------------------

int OpenFileForRead(const char* path, int unused);    // 0 on failure
// Next line without CR LF into buf (at most size - 1 bytes, never splitting a
// two-byte character); the rest of a longer line is skipped. Returns the length,
// or -1 at end of file or with a bad handle (buf untouched).
int ReadFileLine(char* buf, int size, int file);
int CloseFileForRead(int file);
// Turns a game path (".\save\data01.svd") into a host path under the game
// directory: backslashes, case-insensitive match, ".." refused. 0 or -1.
int ResolveGamePath(const char* path, char* out, int out_size);

// ---- frame pacing --------------------------------------------------------------

// Sleeps until GetTickCount() reaches `tick` (returns at once when it already
// has, or when the clock is virtual and only a test or script moves it).
int SleepUntilTick(uint32_t tick);
