#pragma once
// What the weighing module adds to the order windows. The order module prints slaughter lists H and M
// and e-mails H as a PDF; the weighing module registers here the other slaughter-list layouts, the text
// lists the settlement e-mail attaches, and the weighing and discount-table commands of the lot page.
// Each is empty until that module registers it.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <functional>

class TF_OrdemCompraDetalhe;

namespace pesagem {

// The text slaughter list of one lot for the rancher's e-mail: (layout as configured, upper case; company;
// lot) -> the bytes of the text file; empty when there is none for that layout.
extern std::function<QByteArray(const QString& layout, double empresa, double idLote)> romaneioTextoLote;

// Printing of the current lot's slaughter list from the order's lot page in a layout other than H and M,
// by the configured value in upper case ("LAYOUT_I", "LAYOUT_G", ...); the key "" is the default list for
// a value no entry names. A layout without an entry prints nothing.
using ImprimeRomaneio = std::function<void(TF_OrdemCompraDetalhe& janela, double idLote)>;
QMap<QString, ImprimeRomaneio>& layoutsRomaneio();

// Commands of the lot page that the weighing module carries out on the current lot: generating the
// carcass weighings, reclassifying them, and the editors of the order's discount tables ("inclui",
// "altera", "exclui"). After each the lot page reopens its lots.
extern std::function<void(TF_OrdemCompraDetalhe& janela)> geraPesagemCarcaca;
extern std::function<void(TF_OrdemCompraDetalhe& janela)> reclassificaPesagens;
extern std::function<void(TF_OrdemCompraDetalhe& janela, const QString& acao)> tabelaDesconto;
// The lot list's "Visualizar Tudo": the weighing button shown or hidden after the billing login.
extern std::function<void(TF_OrdemCompraDetalhe& janela)> visualizaBotaoPesagem;

}  // namespace pesagem
