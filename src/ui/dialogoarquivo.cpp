/*
 * Runs a modal save dialog and returns the first chosen path, or an empty string when it is
 * cancelled or nothing is selected.
 */
#include "ui/dialogoarquivo.h"

#include <QFileDialog>

namespace quorvel {

QString EscolherArquivoParaSalvar(
    QWidget *pai, const QString &titulo, const QString &extensao, const QString &filtro)
{
    QFileDialog dialogo(pai, titulo, QString(), filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    dialogo.setDefaultSuffix(extensao);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return {};
    return dialogo.selectedFiles().constFirst();
}

} // namespace quorvel
