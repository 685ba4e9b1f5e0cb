#pragma once

// The analysis library: everything a front end needs in one include.
#include "AudioFileInfo.h"
#include "DateTime.h"
#include "FormatSettings.h"
#include "MPEGAudio.h"
#include "ShortString.h"
#include "TagBlock.h"
