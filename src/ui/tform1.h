#pragma once

#include <QMainWindow>

namespace quorvel {

class Cliente;

// The main window.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Cliente &cliente, QWidget *parent = nullptr);

private:
    Cliente &m_cliente;
};

} // namespace quorvel
