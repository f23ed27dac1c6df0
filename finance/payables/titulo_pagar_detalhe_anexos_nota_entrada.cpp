#include "finance/payables/titulo_pagar_detalhe_anexos_nota_entrada.h"

#include <QVBoxLayout>

#include "finance/payables/titulo_pagar_detalhe_anexos.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/grids.h"

namespace {
// A payable's attachments, with the payable's number as origin; `ligacao` ties the payable to the note.
QString anexosTitulos(const char* ligacao) {
    return QString(
               " SELECT 'T' TIPO, 'Título - ' || T.NUMERO_TITULO ORIGEM, A.ID_TITULO_PAGAR_ANEXOS ID_ANEXO, A.DESCRICAO,\n"
               "  A.NOME_ARQUIVO, 1 ORDEM\n"
               " FROM KORVA_FIN.TITULO_PAGAR_ANEXOS A\n"
               "  JOIN KORVA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\n"
               " %1\n")
        .arg(ligacao);
}
}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TF_Titulo_Pagar_Detalhe_Anexos* anexos)
    : TF_Single_Form(nullptr, "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada"), anexos_(anexos) {
    setCaption("Titulo Pagar Detalhe Anexos Nota Entrada");
    Q_NotaEntradaAnexos = new db::Query();
    Q_NotaEntradaAnexos->objectName = "Q_NotaEntradaAnexos";
    Q_NotaEntradaAnexos->setSql(
        "SELECT X.* FROM (\n"
        " SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO, A.DESCRICAO, A.NOME_ARQUIVO, 0 ORDEM\n"
        " FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS A WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
        " UNION ALL\n" +
        // The note's own payables, where the note has no due dates and the payable pays no settlement.
        anexosTitulos("WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
                      "  AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_NOTA_ENTRADA =\n"
                      "      :SEQUENCIAL_NOTA_ENTRADA)\n"
                      "  AND NOT EXISTS (SELECT 1 FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AFP WHERE AFP.SEQUENCIAL_TITULO_PAGAR =\n"
                      "      T.SEQUENCIAL_TITULO_PAGAR)") +
        " UNION ALL\n" +
        anexosTitulos("WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT VN.SEQUENCIAL_TITULO_PAGAR FROM KORVA_MAT.VENCIMENTOS_NOTA VN\n"
                      "  WHERE VN.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)") +
        " UNION ALL\n" +
        anexosTitulos("WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT AFP.SEQUENCIAL_TITULO_PAGAR FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AFP\n"
                      "  JOIN KORVA_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = AFP.ID_ACERTO\n"
                      "  WHERE ANF.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)") +
        ") X ORDER BY X.ORDEM, X.ID_ANEXO");
    DS_NotaEntradaAnexos = new db::DataSource(Q_NotaEntradaAnexos);
    cxGridAnexos = new ui::DBGrid(this, "cxGridAnexos");
    corpo->addWidget(cxGridAnexos, 1);
    cxGridAnexos->setDataSource(DS_NotaEntradaAnexos);
    cxGridAnexos->addColumn("ORIGEM", "Origem", 160);
    cxGridAnexos->addColumn("DESCRICAO", QString::fromUtf8("Descrição"), 260);
    cxGridAnexos->addColumn("NOME_ARQUIVO", "Arquivo", 200);
    cxGridAnexos->setReadOnly(true);
    // The file name works as a link.
    cxGridAnexos->onCellClick = [this](ui::DBGrid&, int coluna) {
        if (coluna == 2) cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick();
    };
    finishCreate();
}

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::~TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada() {
    runDestroy();
    delete cxGridAnexos;
    cxGridAnexos = nullptr;
    Q_NotaEntradaAnexos->close();
    delete DS_NotaEntradaAnexos;
    delete Q_NotaEntradaAnexos;
}

QString TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick() {
    db::Query& q = *Q_NotaEntradaAnexos;
    if (!q.active() || q.isEmpty()) return {};
    const bool daNota = q.fieldByName("TIPO").asString() == "N";
    const QVariant id = q.fieldByName("ID_ANEXO").value();
    return anexos_->abreCopia(q.fieldByName("NOME_ARQUIVO").asString(), [&] {
        return q.database()->connection().scalar(
            daNota ? "SELECT ARQUIVO FROM KORVA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :I"
                   : "SELECT ARQUIVO FROM KORVA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :I",
            {{"I", id}});
    });
}
