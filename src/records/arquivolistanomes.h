#pragma once

#include "ports/linhanomeassociado.h"

#include <QByteArray>
#include <QString>

namespace quorvel {

// Name-list text files, as TForm9 loads and saves them: one row per line,
// the name, ";" and the service description.

// Files above this size are refused (a list of names, not a database).
inline constexpr qint64 TamanhoMaximoListaNomes = 1024 * 1024;

// The outcome of reading one name-list file: the rows, or why there are none.
struct LeituraListaNomes {
    bool lida = false;
    // When not read: the sentence for the operator.
    QString erro;
    ListaNomesAssociados linhas;
};

// The text of a file written by any editor: UTF-8 with or without BOM; bytes
// that are not valid UTF-8 are read as Windows-1252.
QString DecodificarTextoLista(const QByteArray &bytes);

// Each line (LF, CR LF or CR) becomes a row: split at ";" with the leading
// spaces of each part skipped, the first part the name, the second the
// service; a missing part leaves its cell empty. A final line end adds no row.
ListaNomesAssociados InterpretarListaNomes(const QString &texto);

// Reads the whole file. Refused, with a sentence: a file that cannot be read,
// is larger than TamanhoMaximoListaNomes or holds NUL bytes.
LeituraListaNomes LerListaNomes(const QString &caminho);

// Writes each row as name, ";", service and LF, UTF-8, replacing the file
// atomically. False when it could not be written.
bool SalvarListaNomes(const QString &caminho, const ListaNomesAssociados &linhas);

} // namespace quorvel
