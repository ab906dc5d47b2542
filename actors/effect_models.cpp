// Effect models and 3-D effect drawing: camera-facing sprites for projectiles,
// floor items and pool effects, coloured lines and lightning bolts, the view
// distance that orders sprites back to front, and the two effect-model actors
// run through a per-kind mesh and scale script.
#include "actors/effect_models.h"

#include <cmath>

#include "actors/models.h"
#include "core/main_loop.h"
#include "interface/drawing.h"
#include "platform/kit.h"

// A and B are separate actors with their own states, each restarted by start_effect_model.
EffectModelState effect_model_a, effect_model_b;
// Entries 0 and 1 serve A, 2 and 3 serve B: the first of each pair is the current kind, the second
// the kind whose model file is loaded.
int32_t effect_model_kinds[4];

namespace {

// ---- effect-model files and scripts ---------------------------------------------------

struct EffectModelFile {
  int32_t kind;
  const char* path;
};

// The lookup takes the last row with a matching kind.
const EffectModelFile effect_model_files[] = {
    {1, ".\\enemy\\defect\\bakux.x"},      {2, ".\\enemy\\defect\\3dpowupx.x"},
    {3, ".\\enemy\\defect\\soonx.x"},      {4, ".\\enemy\\defect\\windmil.x"},
    {5, ".\\enemy\\defect\\aquaefcx.x"},   {6, ".\\enemy\\defect\\windmil.x"},
    {7, ".\\enemy\\defect\\healx.x"},      {8, ".\\enemy\\defect\\iceswordx.x"},
    {9, ".\\enemy\\defect\\thunderx.x"},   {11, ".\\enemy\\defect\\firebx.x"},
    {12, ".\\enemy\\defect\\cosmox.x"},    {13, ".\\enemy\\defect\\sbakux.x"},
    {80, ".\\enemy\\defect\\cardx.x"},
    // Kinds 10 and 81 have no file of their own: 10 shows the burst, and 81,
    // whose script turns a card's faces on, the card.
    {10, ".\\enemy\\defect\\bakux.x"},     {81, ".\\enemy\\defect\\cardx.x"},
};


// One row of an effect model's script: on steps from..to (of kind a or b) the
// non-zero mesh codes are written, and, when has_scale, the scale
// base + per_step x step.
struct EffectScriptRow {
  // The row applies to either of these kinds.
  int16_t kind_a, kind_b;
  // Inclusive range of steps.
  int16_t from, to;
  // Each non-zero code overwrites that mesh output; zero leaves it as earlier rows set it.
  int8_t mesh[4];
  uint8_t has_scale;
  float base, per_step;
};

// Rows apply in order and later ones overwrite earlier ones. For example kind 11 at step 0 takes
// mesh code 1 from its first row and scale 0.1 from the next, and at step 40 scale 0.4. Steps with
// no scale row report 0.
const EffectScriptRow effect_script[] = {
    {1, 1, 0, 9, {1, -2, 0, 0}, 1, 0.5f, 0.01f},
    {1, 1, 10, 10, {-1, 2, 0, 0}, 1, 0.6f, 0.0f},
    {13, 13, 0, 9, {-1, 2, 0, 0}, 1, 1.0f, 0.02f},
    {13, 13, 10, 10, {0, 0, 0, 0}, 1, 1.2f, 0.0f},
    {2, 2, 0, 0, {1, 0, 0, 0}, 1, 0.4f, 0.0f},
    {3, 3, 0, 0, {1, 0, 0, 0}, 1, 0.2f, 0.0f},
    {4, 4, 0, 0, {1, -2, -3, 0}, 1, 0.4f, 0.0f},
    {6, 6, 0, 0, {1, -2, -3, 0}, 1, 1.0f, 0.0f},
    {4, 6, 12, 12, {0, 2, 0, 0}, 0, 0.0f, 0.0f},
    {4, 6, 20, 20, {-1, 0, 3, 0}, 0, 0.0f, 0.0f},
    {4, 6, 46, 46, {-3, -2, 0, 0}, 0, 0.0f, 0.0f},
    {4, 6, 52, 52, {-3, -2, 0, 0}, 0, 0.0f, 0.0f},
    {4, 6, 48, 48, {3, -2, 0, 0}, 0, 0.0f, 0.0f},
    {4, 6, 56, 56, {3, -2, 0, 0}, 0, 0.0f, 0.0f},
    {5, 5, 0, 0, {1, 2, 0, 0}, 1, 0.4f, 0.0f},
    {7, 7, 0, 0, {0, 0, 0, 0}, 1, 0.5f, 0.0f},
    {8, 8, 0, 0, {-7, -8, -9, -10}, 1, 0.4f, 0.0f},
    {8, 8, 1, 1, {2, 0, -3, 0}, 0, 0.0f, 0.0f},
    {8, 8, 2, 2, {-4, -5, -6, 0}, 0, 0.0f, 0.0f},
    {8, 8, 30, 30, {-2, 0, 0, 0}, 0, 0.0f, 0.0f},
    {8, 8, 31, 31, {0, 10, 3, 0}, 0, 0.0f, 0.0f},
    {8, 8, 32, 32, {4, 5, 6, 0}, 0, 0.0f, 0.0f},
    {8, 8, 33, 33, {7, 8, 9, 0}, 0, 0.0f, 0.0f},
    {8, 8, 55, 55, {-4, -5, -6, 0}, 0, 0.0f, 0.0f},
    {8, 8, 56, 56, {0, 0, -3, 0}, 0, 0.0f, 0.0f},
    {8, 8, 57, 57, {-7, -8, -9, -10}, 0, 0.0f, 0.0f},
    {9, 9, 0, 0, {-1, 2, -3, 0}, 1, 0.4f, 0.0f},
    {9, 9, 8, 8, {1, -2, 3, 0}, 0, 0.0f, 0.0f},
    {9, 9, 12, 12, {1, -2, -3, 0}, 1, 0.5f, 0.0f},
    {9, 9, 16, 16, {1, 2, -3, 0}, 1, 0.4f, 0.0f},
    {9, 9, 24, 24, {-1, -2, 3, 0}, 1, 0.5f, 0.0f},
    {9, 9, 32, 32, {-1, 2, -3, 0}, 1, 0.4f, 0.0f},
    {9, 9, 40, 40, {1, -2, 3, 0}, 0, 0.0f, 0.0f},
    {9, 9, 48, 48, {-1, 2, -3, 0}, 1, 0.5f, 0.0f},
    {11, 12, 0, 0, {1, 0, 0, 0}, 0, 0.0f, 0.0f},
    {11, 12, 0, 29, {0, 0, 0, 0}, 1, 0.1f, 0.01f},
    {11, 12, 40, 40, {0, 0, 0, 0}, 1, 0.4f, 0.0f},
    {11, 12, 50, 50, {-1, 0, 0, 0}, 0, 0.0f, 0.0f},
    {11, 12, 54, 54, {-1, 0, 0, 0}, 0, 0.0f, 0.0f},
    {11, 12, 52, 52, {1, 0, 0, 0}, 0, 0.0f, 0.0f},
    {11, 12, 56, 56, {1, 0, 0, 0}, 0, 0.0f, 0.0f},
    {80, 81, 0, 0, {1, -2, -3, 0}, 0, 0.0f, 0.0f},
    {81, 81, 15, 15, {0, 2, 3, 0}, 0, 0.0f, 0.0f},
    {80, 81, 0, 19, {0, 0, 0, 0}, 1, 1.0f, 0.05f},
    {80, 81, 20, 20, {0, 0, 0, 0}, 1, 2.0f, 0.0f},
    {80, 80, 50, 50, {0, -1, 0, 0}, 0, 0.0f, 0.0f},
    {80, 80, 54, 54, {0, -1, 0, 0}, 0, 0.0f, 0.0f},
    {80, 80, 52, 52, {0, 1, 0, 0}, 0, 0.0f, 0.0f},
    {80, 80, 56, 56, {0, 1, 0, 0}, 0, 0.0f, 0.0f},
    {81, 81, 50, 50, {0, -2, -3, 0}, 0, 0.0f, 0.0f},
    {81, 81, 54, 54, {0, -2, -3, 0}, 0, 0.0f, 0.0f},
    {81, 81, 52, 52, {0, 2, -3, 0}, 0, 0.0f, 0.0f},
    {81, 81, 56, 56, {0, 2, -3, 0}, 0, 0.0f, 0.0f},
};

// Every effect model ends here (the aqua burst earlier), also a kind without
// a script, so that none runs for ever.
constexpr int32_t kEffectModelLastStep = 58;
constexpr int32_t kAquaLastStep = 28;

// Position, frame and slot placement are reset on every start. The model is reloaded only for a
// positive kind that differs from the one loaded, so restarting the same kind keeps its model,
// scale and animation state.
void start_effect_model(EffectModelState* s, int32_t model_slot, int32_t actor, int32_t* kinds,
                        int32_t kind, float x, float y, float z) {
  s->kind = kind;
  s->x = x;
  s->y = y;
  s->z = z;
  s->frame = 0;
  ModelSlot& m = model_slots[model_slot];
  m.position[0] = x;
  m.position[1] = y;
  m.position[2] = z;
  m.yaw = 0.0f;
  m.jump = 0.0f;
  kinds[0] = kind;
  if (kind == kinds[1] || kind <= 0) return;
  DeleteModelHandle(m.model);
  m.model = -1;
  // Slot A asks with slot_a 1, which alone may get kind 13's file.
  const char* path = get_effect_model_path(kind, model_slot == MODEL_SLOT_EFFECT_A ? 1 : 0);
  if (path) m.model = LoadModelFile(path);
  SetModelScale(m.model, Vector3{0.25f, 0.25f, 0.25f});
  m.direction[0] = -1.0f;
  m.direction[1] = 0.0f;
  m.direction[2] = 0.0f;
  m.blend_rate = 1.0f;
  m.current_attach = -1;
  m.previous_attach = -1;
  switch_actor_animation(0, actor);
  m.animation_id = 0;
  kinds[1] = kind;
}

// ---- sprites ---------------------------------------------------------------------------

void billboard(GraphHandle image, float x, float y, float z, float size) {
  // Draws the image centred on the point at the given size with no rotation.
  DrawGraphBillboard(x, y, z, 0.5f, 0.5f, size, 0.0f, image, 1, 0);
}

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

const char* get_effect_model_path(int32_t kind, int32_t slot_a) {
  // For slot B kind 13 gets no file at all.
  if (kind == 13 && slot_a == 0) return nullptr;  // the small burst lives only in A
  const char* path = nullptr;
  for (const EffectModelFile& f : effect_model_files)
    if (f.kind == kind) path = f.path;
  return path;
}

void start_effect_model_a(int32_t kind, float x, float y, float z) {
  start_effect_model(&effect_model_a, MODEL_SLOT_EFFECT_A, ACTOR_EFFECT_MODEL_A, &effect_model_kinds[0],
                     kind, x, y, z);
}

void start_effect_model_b(int32_t kind, float x, float y, float z) {
  start_effect_model(&effect_model_b, MODEL_SLOT_EFFECT_B, ACTOR_EFFECT_MODEL_B, &effect_model_kinds[2],
                     kind, x, y, z);
}

// Outputs start at zero and matching rows fill them. For example kind 1 at step 5 gives mesh 1 and
// -2 with scale 0.5 + 0.01 * 5 = 0.55. From the last step on the scale is -1, including for kinds
// that have no rows, which otherwise report zeros up to step 58.
void get_effect_model_frame(int32_t kind, int32_t step, int32_t* m1, int32_t* m2, int32_t* m3,
                            int32_t* m4, float* scale) {
  int32_t* out[4] = {m1, m2, m3, m4};
  for (int32_t* o : out) *o = 0;
  *scale = 0.0f;
  for (const EffectScriptRow& r : effect_script) {
    if ((r.kind_a != kind && r.kind_b != kind) || step < r.from || step > r.to) continue;
    for (int k = 0; k < 4; ++k)
      if (r.mesh[k] != 0) *out[k] = r.mesh[k];
    if (r.has_scale) *scale = r.base + r.per_step * (float)step;
  }
  const int32_t last = kind == 5 ? kAquaLastStep : kEffectModelLastStep;
  // The aqua burst (kind 5) ends at step 28, every other kind at 58.
  if (step >= last) *scale = -1.0f;
}

// The distance is scaled by 0.004, so two points 1000 apart give 4.0.
void measure_view_distance(float x1, float y1, float z1, float x2, float y2, float z2, float* out) {
  float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
  *out = std::sqrt(dx * dx + dy * dy + dz * dz) * 0.004f;
}

void draw_effect_sprite(int32_t kind, float x, float y, float z, int32_t age) {
  if (kind == 94 || kind == 95) {
    const bool fading = age < 120;
    // Below age 120 the sprite fades in with blend value age * 2, never below 0, and the blend
    // mode is reset afterwards.
    if (fading) SetBlendMode(1, age * 2 < 0 ? 0 : age * 2);
    billboard(hit_images[9], x, y, z, 120.0f);
    if (fading) SetBlendMode(0, 0);
    return;
  }
  int32_t f = 0;
  // Kinds 10..49 advance a frame every 3 ticks, 50..59 every 8 and 1..9 every 4, then hold on
  // frame 3.
  if (kind >= 10 && kind <= 49) f = age / 3;
  else if (kind >= 50 && kind <= 59) f = age / 8;
  else if (kind >= 1 && kind <= 9) f = age / 4;
  f = clampi(f, 0, 3);
  // Kind 12 at age 7 takes frame 2, that is hit_images[2 * 4 + 2] = hit_images[10]; kinds outside
  // the listed ranges draw nothing.
  if (kind >= 10 && kind <= 16) billboard(hit_images[(kind - 10) * 4 + f], x, y, z, 240.0f);
  else if (kind >= 20 && kind <= 26) billboard(hit_images[(kind - 20) * 4 + f], x, y, z, 320.0f);
  else if (kind >= 30 && kind <= 36) billboard(hit_images[(kind - 30) * 4 + f], x, y, z, 560.0f);
  else if (kind >= 40 && kind <= 59) {
    // The small sheet has 3 frames per row.
    f = clampi(f, 0, 2);
    // Kinds 50..59 reuse rows 0..9; kind 52 at age 20 gives frame 20 / 8 = 2, row 2, image 8.
    const int32_t row = kind >= 50 ? kind - 10 - 40 : kind - 40;
    billboard(small_hit_images[row * 3 + f], x, y, z, 160.0f);
  } else if (kind >= 1 && kind <= 4) billboard(basic_effect_images[(kind - 1) * 5 + f], x, y, z, 320.0f);
  else if (kind == 9) billboard(basic_effect_images[7], x, y, z, 480.0f);
}

void draw_sprite_billboard(int32_t, float x, float y, float z, int32_t, int32_t code) {
  if (code < 200) {
    // Negative codes use cell 0; codes 2, 6, 7 and 8 are swapped to other cells before drawing.
    int32_t cell = code < 0 ? 0 : code;
    if (cell == 2) cell = 7;
    else if (cell == 6) cell = 12;
    else if (cell == 7) cell = 2;
    else if (cell == 8) cell = 6;
    if (cell < 14) billboard(bullet_images[cell], x, y, z, 160.0f);  // no picture past the sheet
  } else if (code >= 201 && code <= 225) {
    billboard(item_icon_images[code - 201], x, y, z, 240.0f);
  }
}

void draw_orb_sprite(int32_t, float x, float y, float z, int32_t, int32_t attribute) {
  // Attributes 1..4 pick images 0..3; any other attribute uses image 1.
  const int32_t cell = attribute >= 1 && attribute <= 4 ? attribute - 1 : 1;
  billboard(orb_images[cell], x, y, z, 320.0f);
}

void draw_colored_world_line(int32_t shade, float x1, float y1, float z1, float x2, float y2,
                             float z2, int32_t type) {
  int r, g, b;
  switch (type) {
    case 1: r = 255, g = 0, b = 0; break;
    case 2: r = 125, g = 125, b = 255; break;
    // Types 3, 5 and 6 vary with shade; type 3 with shade 40 gives (215, 255, 215). An unknown
    // type draws nothing.
    case 3: r = 255 - shade, g = 255, b = 255 - shade; break;
    case 4: r = 255, g = 255, b = 0; break;
    case 5: r = 255, g = shade + 100, b = shade + 100; break;
    case 6: r = 255, g = 235, b = shade + 100; break;
    default: return;
  }
  DrawWorldLine(Vector3{x1, y1, z1}, Vector3{x2, y2, z2}, MakeScreenColor(r, g, b));
}

// Draws five linked segments, each from a new point back to the previous one and twice, 2 units
// apart. Style 77 runs sideways and flips direction when the animation clock reaches 30. Styles
// 71..75 start jittered and climb 300 per segment. Style 1 jitters up and down, while 2..4 only
// climb. Any other style draws nothing.
void draw_lightning_bolt(int32_t style, float x, float y, float z) {
  const bool climbing = style >= 2 && style <= 4;
  const bool column = style >= 71 && style <= 75;
  if (!(climbing || style == 1 || style == 77 || column)) return;
  static const int8_t column_types[5] = {5, 2, 3, 4, 6};
  const bool late = anim_clock >= 30.0f;
  if (style == 77) {
    x += late ? 300.0f : -300.0f;
    y += 150.0f;
  } else if (column) {
    x += (float)((GetRandomUpTo(32) - 16) * 5);
    z += (float)((GetRandomUpTo(32) - 16) * 5);
  }
  for (int32_t segment = 0; segment < 5; ++segment) {
    float nx, ny, nz;
    int32_t type_a, type_b;
    if (style == 77) {
      const float step = (float)(GetRandomUpTo(32) * 5);
      nx = late ? x - step : x + step;
      ny = y + (float)((GetRandomUpTo(32) - 16) * 5);
      nz = z + (float)((GetRandomUpTo(64) - 32) * 5);
      type_a = 2;
      type_b = 6;
    } else if (column) {
      nx = x + (float)((GetRandomUpTo(32) - 16) * 5);
      ny = y + 300.0f;
      nz = z + (float)((GetRandomUpTo(32) - 16) * 5);
      // Styles 71..75 index column_types from 0, so style 71 draws type 5.
      type_a = type_b = column_types[style - 71];
    } else {
      nx = x + (float)((GetRandomUpTo(32) - 16) * 5);
      ny = style == 1 ? y + (float)((GetRandomUpTo(32) - 16) * 5) : y + (float)(GetRandomUpTo(32) * 5);
      nz = z + (float)((GetRandomUpTo(32) - 16) * 5);
      type_a = type_b = style;
    }
    // The shade grows 0, 20, 40, 60, 80 along the bolt.
    const int32_t shade = segment * 20;
    draw_colored_world_line(shade, nx, ny, nz, x, y, z, type_a);
    draw_colored_world_line(shade, nx + 2.0f, ny - 2.0f, nz + 2.0f, x, y, z, type_b);
    x = nx;
    y = ny;
    z = nz;
  }
}
