#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// The ANSI code page RTF text is written in: which characters it holds and
// their bytes. Characters outside it are written as \uN by the caller.
class RtfWriteCodePage {
public:
  // name: an encoding name such as "windows-1252", "cp1251", "Shift_JIS".
  // An unknown name falls back to windows-1252.
  explicit RtfWriteCodePage(const QString &name);
  ~RtfWriteCodePage();
  RtfWriteCodePage(const RtfWriteCodePage &) = delete;
  RtfWriteCodePage &operator=(const RtfWriteCodePage &) = delete;

  int number() const { return m_number; }   // for \ansicpg
  int charset() const { return m_charset; } // for \fcharset

  // Writes the code page bytes of c (not ASCII, not a surrogate) to out and
  // returns their count: 1 or 2, or 0 when the code page has no such character.
  int encode(char16_t c, unsigned char out[2]);

private:
  static constexpr uint32_t kUnknown = 0xFFFFFFFFu;
  uint32_t lookUp(char16_t c);

  int m_number = 1252;
  int m_charset = 0;
  void *m_iconv = nullptr;
  // Per UTF-16 unit: kUnknown until asked, else (count << 16) | bytes.
  std::vector<uint32_t> m_cache;
};
