// Writes Metasequoia text models (.mqo): materials, then one object per mesh
// role with its vertices shared and its faces listed with material and UVs.
#pragma once

#include <string>
#include <vector>

#include "tools/contentgen/floors.h"

struct MqoMaterial {
  std::string name;
  float rgba[4] = {1, 1, 1, 1};
  float diffuse = 0.8f, ambient = 0.6f, emissive = 0.0f, specular = 0.0f, power = 5.0f;
  std::string texture;  // file next to the model, or empty
};

struct MqoObject {
  std::string name;
  std::vector<MeshFace> faces;
};

// The text of the model. Each object that uses one material becomes one mesh
// when the game loads it, so objects are the mesh numbering.
std::string format_mqo(const std::vector<MqoMaterial>& materials,
                       const std::vector<MqoObject>& objects);
