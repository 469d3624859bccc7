// The plug-in's version: QEL_GetVersion returns it, and the build reads it from here for the
// version resources of the DLL and the programs and for the SDK's package version. The high
// byte is the major version, the low byte the minor one: 264 (0x0108) is 1.08.
#pragma once

#define QEL_VERSION_NUMBER 264
