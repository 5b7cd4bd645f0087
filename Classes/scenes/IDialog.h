#pragma once
// A card shown over a screen that its owner opens and closes without knowing its class: the battle
// scene keeps one in its dialog slot, the garage opens one per tower column.
//
// A dialog is also a display node; an owner that keeps one beyond its parent's hold takes a
// reference on it through dynamic_cast<platform::Ref*>.

class IDialog {
public:
    virtual ~IDialog() = default;

    // Flies in; the dialog runs from now on.
    virtual void appearance() = 0;
    // Flies out and takes itself off the screen; the dialog stops running at once.
    virtual void disappearance() = 0;
    // True between appearance() and disappearance().
    virtual bool isRunning() const = 0;
};
