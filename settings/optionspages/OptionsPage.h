#pragma once

#include <QWidget>

// One page of the Options dialog. The dialog fills every page when it opens,
// asks every page to validate on OK and Apply, and only when all agree has
// every page save; Cancel saves nothing. A page reads and writes Options()
// (or whatever else it edits) itself, so the dialog knows none of its controls.
class TOptionsPage : public QWidget {
  Q_OBJECT
public:
  explicit TOptionsPage(QWidget *parent = nullptr);

  // Fills the controls from the stored values.
  virtual void Load() = 0;
  // OK and Apply ask this first; a page that refuses tells the user why.
  virtual bool Validate() { return true; }
  // Copies the controls back and applies what takes effect at once.
  virtual void Save() = 0;
  // The dialog closes, whichever way: drop what must not outlive it.
  virtual void DialogClosing() {}
  // A page for something this system lacks stays out of the section tree.
  virtual bool Available() const { return true; }
};
