#pragma once

#include "platform/byte_reader.h"
#include "scene/scene.h"
