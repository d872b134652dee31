/*
 * Gathers what the scan decoder needs from the segments ahead of the coded data. FrameReader takes
 * them one at a time from JpegSegmentReader and fills the frame until the scan starts, then checks
 * that the tables are complete and keeps the remaining bytes as the scan. Tables and scan refer to
 * the file's bytes, which must therefore outlive the frame. Logos and pictures pass through the
 * same steps but are held to different rules.
 */
#include "gfx/codecs/jpeg_frame.h"

namespace zorv::gfx {
namespace {

using M = JpegMarker;

constexpr uint8_t kPrecision = 8;
constexpr uint8_t kComponents = 3;
// Sampling bytes hold the horizontal factor in the high nibble and the vertical one in the low:
// 0x22 is two by two blocks.
constexpr uint8_t kOneBlockPerUnit = 0x11;
constexpr uint8_t kFourBlocksPerUnit = 0x22;
constexpr uint8_t kAcClass = 0x10;
constexpr size_t kCoefficients = 64;

class FrameReader {
 public:
  FrameReader(ByteSpan file, JpegUse use, JpegFrame& frame) : segments_(file, use), use_(use), frame_(frame) {}

  Status Read() {
    TRY(segments_.Start());
    for (;;) {
      const JpegSegment segment = TRY(segments_.Next());
      // Next also returns a segment that the end of the file cuts short; it is refused here.
      if (!segment.whole()) return Status::kUnsupported;
      ByteReader contents{segment.contents};
      if (segment.marker == M::kStartOfScan) return StartScan(contents);
      TRY(ReadSegment(segment.marker, contents));
    }
  }

 private:
  Status ReadSegment(uint8_t marker, ByteReader& segment) {
    switch (marker) {
      case M::kBaselineFrame:
        return ReadSize(segment);
      case M::kHuffmanTables:
        return ReadHuffmanTables(segment);
      case M::kQuantizationTables:
        return ReadQuantizationTables(segment);
      case M::kRestartInterval:
        frame_.restartInterval = TRY(segment.BigU16());
        // A picture is refused for having this segment at all, whatever interval it gives.
        return use_ == JpegUse::kLogo ? Status::kSuccess : Status::kUnsupported;
      case M::kApplication0:
        // Once seen, the name counts for good: a later segment with another name does not undo it.
        // StartScan demands it of pictures.
        jfif_ |= segment.Asciiz().valueOr({}) == "JFIF";
        return Status::kSuccess;
      default:
        // Application segments after the first kind, comments and restart markers are skipped for
        // both uses. Anything else unknown, such as a progressive frame, stops a logo here.
        const bool harmless = marker > M::kApplication0 || IsJpegRestartMarker(marker);
        return harmless || use_ == JpegUse::kPicture ? Status::kSuccess : Status::kUnsupported;
    }
  }

  Status ReadSize(ByteReader& segment) {
    struct Component {
      uint8_t id, sampling, quantization;
    };
    const uint8_t precision = TRY(segment.U8());
    frame_.height = TRY(segment.BigU16());
    frame_.width = TRY(segment.BigU16());
    if (precision != kPrecision || TRY(segment.U8()) != kComponents) return Status::kUnsupported;
    const auto [y, cb, cr] = TRY(segment.Read<std::array<Component, kComponents>>());
    frame_.halfChroma = y.sampling == kFourBlocksPerUnit;
    // Chrominance must have one block per unit, which leaves 4:4:4 and 4:2:0 as the accepted
    // layouts.
    const bool supported = (frame_.halfChroma || y.sampling == kOneBlockPerUnit) && cb.sampling == kOneBlockPerUnit &&
                           cr.sampling == kOneBlockPerUnit;
    return supported ? Status::kSuccess : Status::kUnsupported;
  }

  Result<JpegTables*> TablesNumbered(int number) {
    if (number > 1) return Status::kUnsupported;
    return number == 0 ? &frame_.luminance : &frame_.chrominance;
  }

  Status ReadHuffmanTables(ByteReader& segment) {
    while (!segment.atEnd()) {
      const uint8_t name = TRY(segment.U8());
      // Only the class bit is removed, so any other stray bit makes the number too large: 0x11 is
      // AC table 1, while 0x20 fails.
      JpegTables* tables = TRY(TablesNumbered(name & ~kAcClass));
      TRY(JpegBuildHuffmanTable(segment, name & kAcClass ? tables->ac : tables->dc));
    }
    return Status::kSuccess;
  }

  Status ReadQuantizationTables(ByteReader& segment) {
    while (!segment.atEnd()) {
      const uint8_t name = TRY(segment.U8());
      // The high nibble gives the precision. Tables of 16-bit values arrive as 0x10 or more and
      // fail, so kCoefficients single bytes are right for the rest.
      JpegTables* tables = TRY(TablesNumbered(name));
      tables->quantization = TRY(segment.Bytes(kCoefficients));
    }
    return Status::kSuccess;
  }

  Status StartScan(ByteReader& segment) {
    const auto complete = [](const JpegTables& t) {
      return !t.quantization.empty() && t.dc.defined() && t.ac.defined();
    };
    // Tables may come in any order before the scan, so this is the first point where a missing one
    // can be noticed. Beyond the component count, the segment's contents are not looked at.
    const bool accepted = TRY(segment.U8()) == kComponents && complete(frame_.luminance) &&
                          complete(frame_.chrominance) && (jfif_ || use_ == JpegUse::kLogo);
    frame_.scan = segments_.Rest();
    return accepted ? Status::kSuccess : Status::kUnsupported;
  }

  JpegSegmentReader segments_;
  JpegUse use_;
  JpegFrame& frame_;
  bool jfif_ = false;
};

}  // namespace

Status JpegSegmentReader::Start() {
  return TRY(in_.U8()) == kJpegMarkerPrefix && TRY(in_.U8()) == M::kStartOfImage ? Status::kSuccess
                                                                                 : Status::kUnsupported;
}

Result<JpegSegment> JpegSegmentReader::Next() {
  uint8_t marker = TRY(NextMarker());
  while (marker == M::kStartOfImage) marker = TRY(NextMarker());
  const uint16_t length = TRY(in_.BigU16());
  // The length includes its own two bytes: 2 stands for an empty segment, and less would make the
  // subtraction below wrap around.
  if (marker == M::kEndOfImage || length < sizeof length) return Status::kUnsupported;
  const size_t size = length - sizeof length;
  // Takes what is there when the file ends early and still reports the full size, so that whole()
  // can tell the difference.
  return JpegSegment{marker, TRY(in_.Bytes(std::min(size, in_.remaining()))), size};
}

Result<uint8_t> JpegSegmentReader::NextMarker() {
  uint8_t previous = TRY(in_.U8());
  for (;;) {
    const uint8_t byte = TRY(in_.U8());
    // Repeated prefix bytes count as filling: FF FF C4 yields C4, because the second FF becomes
    // `previous`.
    if (previous == kJpegMarkerPrefix && byte != kJpegMarkerPrefix && byte != M::kStuffing) return byte;
    // A logo must have its marker in exactly the next two bytes; a picture is searched onwards
    // until one turns up.
    if (use_ == JpegUse::kLogo) return Status::kUnsupported;
    previous = byte;
  }
}

Status ReadJpegFrame(ByteSpan file, JpegUse use, JpegFrame& frame) {
  // Callers see a single error, whether the bytes ran out or a feature is not handled.
  return IsError(FrameReader(file, use, frame).Read()) ? Status::kUnsupported : Status::kSuccess;
}

}  // namespace zorv::gfx
