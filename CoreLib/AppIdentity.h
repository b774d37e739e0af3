#pragma once

// The identity of the application, shared by every program of the system.
namespace quorvel::CoreLib::AppIdentity {

inline constexpr const char *applicationName = "Tesk V2";
inline constexpr const char *applicationVersion = "2.20.2";
inline constexpr const char *organizationName = "Quorvel GmbH";
inline constexpr const char *organizationDomain = "quorvel.com";

} // namespace quorvel::CoreLib::AppIdentity
