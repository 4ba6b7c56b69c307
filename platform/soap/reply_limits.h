#pragma once
// What a reply may cost the reader before it is refused: its size (a setting,
// checked before anything is parsed) and how deep its elements nest (fixed:
// the reader descends once per level, and no contract here comes near it).

#include <QtGlobal>

namespace platform::soap {

// Elements nested deeper than this, the envelope counting as the first level,
// refuse a reply (or a message read by itself).
constexpr int maxReplyDepth = 256;

// The maximum reply size when the setting gives none: 32 MiB, many times the
// largest list a service here sends, and still a bounded cost to parse.
constexpr qint64 defaultMaxReplyBytes = qint64(32) * 1024 * 1024;

// The setting that overrides it, in bytes.
constexpr const char* maxReplyBytesSetting = "KORVO_SOAP_MAX_REPLY_BYTES";

// The maximum reply size in bytes. Throws SoapError when the setting holds
// anything but a positive whole number.
qint64 maxReplyBytes();

} // namespace platform::soap
