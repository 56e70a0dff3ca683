#pragma once

// The test memory plug-in as the data module's live memory, for the tests of
// the commands that store in or read from it.

#include "ui/shell/VnDataModule.h"

#include "com/VnComLoader.h"
#include "com/VnComText.h"

#include "VnTestControlHelpers.h"

/// Adds the test memory to the data module's memories, makes it live and
/// answers its control, through which a test scripts and counts its calls.
inline TVnComPtr<IVnTestControl> VnMakeTestMemoryLive(TVnDataModule &data) {
  VnRegisterServer(QStringLiteral(VN_TEST_TM_PLUGIN));
  TVnTMConfig &memory = data.TMManager().AddConfig();
  memory.ClassId = VnGuidText(CLSID_VnTestTM);
  memory.CreateObject();
  data.TMManager().SetLiveIndex(data.TMManager().ConfigCount() - 1);
  return VnControlOf(memory.Memory());
}
