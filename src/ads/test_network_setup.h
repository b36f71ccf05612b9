#pragma once
// The desktop's advertising: the test network behind both SDK shapes, speaking the game's language.
#include <string>

#include "language/localization.h"
#include "platform/ads/test_network.h"

namespace qv {

/// The test page's texts in a language.
TestAdTexts TestAdTextsFor(Language language);

/// Installs the test network as both SDKs, its behaviour read from QUORVANE_TEST_ADS (an unknown word
/// is one log line and the defaults); `headless` pages close themselves when their countdown ends.
void InstallTestNetwork(bool headless);
/// Takes the installed SDKs away (the end of a run).
void UninstallAdNetworks();

}  // namespace qv
