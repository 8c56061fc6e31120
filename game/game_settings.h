#pragma once

// The game's own settings, in one place: what the advertising service is initialised with, the
// social page the title screen opens, and the names the credits show. The menu and the levels
// copy these into their fields when they are created; a scene author may still override a field.

namespace Dreadmere::GameSettings {

// Game identifier handed to the advertising service.
inline constexpr char kAdvertisingGameId[] = "dreadmere-game";
// Test mode of the advertising service: real advertisements unless a build asks for test ones.
inline constexpr bool kAdvertisingTestMode = false;

// Opened by the title screen's "Facebook" button (only http:// and https:// addresses open).
inline constexpr char kSocialPageAddress[] = "https://www.facebook.com/DreadmereGame";

// Names on the credits screen.
inline constexpr char kCreditedName[] = "Dreadmere Team";
inline constexpr char kPublisherName[] = "Dreadmere Team";

}  // namespace Dreadmere::GameSettings
