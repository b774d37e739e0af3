#pragma once

// The identity of the application, shared by every program of the system.
namespace quorvel::CoreLib::AppIdentity {

inline constexpr const char *applicationName = "Tesk V2";
inline constexpr const char *applicationVersion = "2.20.2";
inline constexpr const char *organizationName = "Quorvel GmbH";
inline constexpr const char *organizationDomain = "quorvel.com";
// Where the users write for help (named in the refusal of project files too old to read);
// a placeholder until the maker gives the address.
inline constexpr const char *supportEmailAddress = "support@quorvel.invalid";
// The namespace of the shipped help collection: the domain reversed, the software, the
// product and the language.
inline constexpr const char *helpNamespace = "com.quorvel.software.tesk.en-EN";

} // namespace quorvel::CoreLib::AppIdentity
