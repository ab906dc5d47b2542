// Models, animation and collision.
// Not built yet: loads fail with -1 and every call does nothing.
#include "kit/internal.h"

namespace {
Matrix4 identity() { return Matrix4{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }
}  // namespace

void kit_model_reset() {}

ModelHandle LoadModelFile(const char* path) { kit_trace("LoadModelFile", "%s", path ? path : ""); return -1; }
ModelHandle CloneModel(ModelHandle) { return -1; }
int DeleteModelHandle(ModelHandle m) { kit_trace("DeleteModelHandle", "%d", m); return -1; }
int SetModelPosition(ModelHandle m, Vector3 p) { kit_trace("SetModelPosition", "%d %.1f %.1f %.1f", m, p.x, p.y, p.z); return -1; }
int SetModelScale(ModelHandle, Vector3) { return -1; }
int SetModelRotation(ModelHandle, Vector3) { return -1; }
Vector3 GetModelPosition(ModelHandle) { return Vector3{0, 0, 0}; }
int EnableModelDepthWrite(ModelHandle, int) { return -1; }
int DrawModel(ModelHandle m) { kit_trace("DrawModel", "%d", m); return -1; }
int DrawModelMesh(ModelHandle m, int mesh) { kit_trace("DrawModelMesh", "%d %d", m, mesh); return -1; }
int SetModelMeshVisible(ModelHandle m, int mesh, int v) { kit_trace("SetModelMeshVisible", "%d %d %d", m, mesh, v); return -1; }
int GetModelMeshCount(ModelHandle) { return 0; }
Vector3 GetModelMeshMin(ModelHandle, int) { return Vector3{0, 0, 0}; }
Vector3 GetModelMeshMax(ModelHandle, int) { return Vector3{0, 0, 0}; }
int IsModelMeshTranslucent(ModelHandle, int) { return 0; }
int GetModelFrameCount(ModelHandle) { return 0; }
Vector3 GetModelFramePosition(ModelHandle, int) { return Vector3{0, 0, 0}; }
Matrix4 GetModelFrameLocalMatrix(ModelHandle, int) { return identity(); }
int SetModelFrameLocalMatrix(ModelHandle, int, Matrix4) { return -1; }
int ResetModelFrameLocalMatrix(ModelHandle, int) { return -1; }
int AttachModelAnimation(ModelHandle, int, ModelHandle, int) { return -1; }
int DetachModelAnimation(ModelHandle, int) { return -1; }
int SetAttachedAnimationTime(ModelHandle, int, float) { return -1; }
float GetAttachedAnimationLength(ModelHandle, int) { return 0.0f; }
int SetAttachedAnimationWeight(ModelHandle, int, float) { return -1; }
int GetAttachedAnimationIndex(ModelHandle, int) { return -1; }

int BuildModelCollision(ModelHandle, int, int, int, int) { return -1; }
HitPolygonList CollideModelSphere(ModelHandle, int, Vector3, float) { return HitPolygonList{0, nullptr}; }
HitPolygonList CollideModelCapsule(ModelHandle, int, Vector3, Vector3, float) { return HitPolygonList{0, nullptr}; }
HitPolygon CollideModelSegment(ModelHandle, int, Vector3, Vector3) { return HitPolygon{}; }
int ReleaseCollisionResult(HitPolygonList* list) {
  if (list) *list = HitPolygonList{0, nullptr};
  return 0;
}
HitPolygon SegmentTriangleHit(Vector3, Vector3, Vector3, Vector3, Vector3) { return HitPolygon{}; }
int CapsuleTriangleHit(Vector3, Vector3, float, Vector3, Vector3, Vector3) { return 0; }
