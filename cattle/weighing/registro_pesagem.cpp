#include "cattle/weighing/registro_pesagem.h"

#include <QFile>
#include <QTemporaryDir>

#include "cattle/orders/ordem_compra_detalhe.h"
#include "cattle/orders/portas_faturamento.h"
#include "cattle/orders/portas_pesagem.h"
#include "cattle/weighing/gera_pesagem_carcaca.h"
#include "cattle/weighing/ordem_compra_detalhe_romaneio_abate.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "cattle/weighing/romaneio_layout_g.h"
#include "cattle/weighing/romaneio_layout_ij.h"
#include "cattle/weighing/romaneio_pesagem.h"
#include "cattle/weighing/tabela_desconto.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/guard.h"

namespace {

// The order window's list set on the lot: its carcasses opened and the highest weighing id taken.
RomaneioDetalhe& preparaLote(TF_OrdemCompraDetalhe& janela, double idLote) {
    // The list set lives while the order window that prints with it does.
    static QObject* janelaLigada = nullptr;
    if (janelaLigada != &janela) {
        janelaLigada = &janela;
        QObject::connect(&janela, &QObject::destroyed, [] {
            janelaLigada = nullptr;
            liberaRomaneioDetalhe();
        });
    }
    RomaneioDetalhe& r = romaneioDetalhe();
    const QVariant data = db::defaultDatabase()->connection().scalar(
        "SELECT NVL(L.DATA, O.DATA_ABATE) FROM KORVA_PEC.LOTE_ABATE L JOIN KORVA_PEC.ORDEM_COMPRA_GADO O "
        "ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO WHERE L.ID_LOTE_ABATE = :L",
        {{"L", idLote}});
    r.consultas.data_abate = data.isNull() ? QDateTime() : db::fromJulian(data.toDouble());
    r.consultas.abreLote(idLote);
    db::Query& principal = *r.consultas.Q_Principal;
    principal.last();
    r.consultas.ultima_cabeca = principal.isEmpty() ? 0 : principal.fieldByName("ID_CARCACA_PESAGEM").asFloat();
    return r;
}

// A list on the window's printer opened here (66 lines, `colunas` columns), the printer dialog after it,
// and the job closed also when the list fails.
void naImpressora(RomaneioDetalhe& r, int colunas, const std::function<void()>& lista) {
    trabalhoTexto(r.RDprint1, colunas, true, QString(), lista);
}

QByteArray textoDoLote(const QString& layout, double empresa, double idLote) {
    // Written under the name the e-mail gives it, in a folder of its own removed with the file.
    QTemporaryDir pasta;
    if (!pasta.isValid()) throw std::runtime_error("Não foi possível criar a pasta temporária do romaneio.");
    const QVariant ordem = db::defaultDatabase()->connection().scalar(
        "SELECT ID_ORDEM_COMPRA_GADO FROM KORVA_PEC.LOTE_ABATE WHERE ID_LOTE_ABATE = :L", {{"L", idLote}});
    const QString nome = "ROMANEIO_DE_ABATE_ACERTO_OC" + QString::number(qint64(ordem.toDouble())) + "LOTE_" +
                         QString::number(qint64(idLote)) + ".txt";
    const QString caminho = pasta.filePath(nome);
    report::TextPrinter impressora;
    impressora.TamanhoQteLinhas = 66;
    impressora.TamanhoQteColunas = 80;
    impressora.output.device = report::Device::None;  // the file is the job's only output
    if (layout == "LAYOUT_I")
        imprimirRomaneioLayoutI(impressora, false, caminho, idLote);
    else if (layout == "LAYOUT_J")
        imprimirRomaneioLayoutJ(impressora, false, caminho, idLote);
    else if (layout == "LAYOUT_G")
        imprimirRomaneioEmailLayoutG(impressora, false, caminho, idLote);
    else
        imprimirRomaneioEmail(impressora, false, caminho, empresa, idLote);
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(("Não foi possível ler " + caminho).toStdString());
    return f.readAll();
}

}  // namespace

void RegistraPesagem() {
    static bool feito = false;
    if (feito) return;
    feito = true;
    pesagem::romaneioTextoLote = textoDoLote;
    auto& layouts = pesagem::layoutsRomaneio();
    layouts["LAYOUT_I"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        imprimirRomaneioLayoutI(r.RDprint1, true, QString(), lote);
    };
    layouts["LAYOUT_J"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        imprimirRomaneioLayoutJ(r.RDprint1, true, QString(), lote);
    };
    layouts["LAYOUT_K"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        naImpressora(r, 90, [&] { imprimirRomaneioLayoutK(r); });
    };
    layouts["LAYOUT_L"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        naImpressora(r, 90, [&] { imprimirRomaneioLayoutL(r); });
    };
    layouts["LAYOUT_G"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        naImpressora(r, 80, [&] { imprimirRomaneioLayoutG(r, lote); });
    };
    layouts[""] = [](TF_OrdemCompraDetalhe& j, double lote) {
        RomaneioDetalhe& r = preparaLote(j, lote);
        naImpressora(r, 90, [&] { imprimirRomaneioPadrao(r); });
    };
    layouts["LAYOUT_N"] = [](TF_OrdemCompraDetalhe& j, double lote) {
        TF_OrdemCompraDetalheRomaneioAbate janela(&j);
        janela.visualizarRomaneio(lote);
    };
    pesagem::geraPesagemCarcaca = [](TF_OrdemCompraDetalhe& j) {
        TF_GeraPesagemCarcaca janela(&j, lotePorId(j.idLoteAtual()));
        janela.showModal();
    };
    pesagem::reclassificaPesagens = [](TF_OrdemCompraDetalhe& j) {
        TF_ReclassificacaoPesagens janela(&j, lotePorId(j.idLoteAtual()));
        janela.showModal();
    };
    pesagem::visualizaBotaoPesagem = Visualizar1Click;
    pesagem::tabelaDesconto = [](TF_OrdemCompraDetalhe& j, const QString& acao) {
        if (acao == "inclui") {
            TF_OrdemCompraDetalheInsereTabelaDesconto janela(&j, j.idOrdem(), j.ordem().fieldByName("EMPRESA").asFloat());
            janela.showModal();
            return;
        }
        if (acao != "altera") return;
        // The row current in the order's discount list.
        QVariant atual;
        for (db::Query* q : j.dataSets())
            if (q->objectName == "Q_TabelaDesconto" && q->active() && !q->isEmpty())
                if (db::Field* f = q->findField("ID_ORDEM_COMPRA_TABELA_DESCONTO")) atual = f->value();
        std::unique_ptr<db::Query> lista = TF_TabelaDescontoDetalhe::listaOrdem(j.idOrdem());
        if (lista->isEmpty()) return;
        if (!atual.isNull()) lista->locate("ID_OC_TABELA_DESCONTO", atual);
        TF_TabelaDescontoDetalhe editor(&j);
        editor.B_Novo->setVisible(false);
        editor.Grava1->setVisible(false);
        editor.AlteraRegistro(*lista);
    };
}

void Visualizar1Click(TF_OrdemCompraDetalhe& janela) {
    if (!janela.SpeedButton2 || !faturamento::loginFaturamento || !faturamento::loginFaturamento(&janela)) return;
    janela.SpeedButton2->setVisible(janela.SpeedButton2->isHidden());
}
