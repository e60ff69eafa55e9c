#pragma once

// Set while the Format bar is brought in line with the selection: the click
// handlers of its toggles and radio buttons then do nothing, so that showing
// a state never applies it.
class TUpdateGuard {
public:
  TUpdateGuard() { ++Depth(); }
  ~TUpdateGuard() { --Depth(); }
  TUpdateGuard(const TUpdateGuard &) = delete;
  TUpdateGuard &operator=(const TUpdateGuard &) = delete;

  static bool Active() { return Depth() > 0; }

private:
  static int &Depth() {
    static int depth = 0;
    return depth;
  }
};
