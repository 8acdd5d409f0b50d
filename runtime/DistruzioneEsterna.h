#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Watches a top-level window for another program destroying its native window without a close request
// (on X11, for instance `xdotool windowclose`), and then runs an action, once, from the event loop. Watching
// ends with this object; on platforms where nobody else can destroy a window it never fires.
class DistruzioneEsterna : public QObject
{
public:
    DistruzioneEsterna(QWidget& finestra, std::function<void()> azione);
    ~DistruzioneEsterna() override;

    DistruzioneEsterna(const DistruzioneEsterna&) = delete;
    DistruzioneEsterna& operator=(const DistruzioneEsterna&) = delete;

    // The native window went away: run the action after the current event.
    void distrutta();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void sorveglia(quintptr finestra);

    std::function<void()> m_azione;
    quintptr m_finestra = 0;
};
