// The NF-e tab: the one note the console manages, in labels over Q_NFe, and the group with its
// cancellation. The labels follow the query: every reopen (after a send, a resolve, a cancellation)
// shows the note as the database now has it.
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "edoc/native/e_doc_nativo.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/layout.h"

QVBoxLayout* TF_eDoc_Nativo::rotulosDaNota(QWidget* dono, db::DataSource* ds, const QList<QList<Rotulo>>& linhas) {
    auto* coluna = new QVBoxLayout(dono);
    coluna->setSpacing(2);
    // The page keeps room for every line: the page control is not squeezed below them.
    coluna->setSizeConstraint(QLayout::SetMinimumSize);
    for (const QList<Rotulo>& linha : linhas) {
        QHBoxLayout* l = ui::addRow(coluna);
        for (const Rotulo& r : linha)
            ui::labelled(l, r.titulo, new ui::DBText(dono, r.nome), r.largura)->bind(ds, r.coluna);
    }
    return coluna;
}

void TF_eDoc_Nativo::criarAbaNFe() {
    // The note with the texts the tab shows: its kind, situation and emission form described, the
    // protocols with their dates. A note its view keeps hidden is not read, unless the company is of
    // country 5860.
    Q_NFe->setSql(
        "SELECT 1 SEL, N.ID_NOTA_FISCAL, N.CODIGO_EMPRESA, N.SEQUENCIAL_NOTA, N.TIPO_DOCUMENTO,\n"
        "       CASE WHEN N.TIPO_DOCUMENTO = 1 THEN 'Saída' ELSE 'Entrada' END TIPO, N.ESPECIE, N.SERIE,\n"
        "       N.NUMERO_DOCUMENTO, N.CHAVE_ACESSO, N.SITUACAO, N.FORMA_EMISSAO, N.ORIGEM, N.DATA_EMISSAO,\n"
        "       N.VALOR_TOTAL, N.ID_ENTIDADE_DEST, N.NOME_DEST, N.NUMERO_PROTOCOLO, N.DATA_AUTORIZACAO,\n"
        "       N.DATA_CANCELAMENTO, N.JUSTIFICATIVA_CANCELAMENTO, N.USUARIO_CRIACAO, N.USUARIO_TRANSMISSAO,\n"
        "       N.USUARIO_CANCELAMENTO, V.CNPJ_EMIT,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) SITUACAO_NOTA,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) MODO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO), 1, 100) DESCRICAO_SITUACAO,\n"
        "       SUBSTR(KORVA_NFE.DESCRICAO_FORMA_EMISSAO(N.FORMA_EMISSAO), 1, 100) DESCRICAO_FORMA_EMISSAO,\n"
        "       N.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(N.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO,\n"
        "       N.PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(N.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS')\n"
        "           PROTOCOLO_CANCELAMENTO,\n"
        "       KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(N.SEQUENCIAL_NOTA) LINHA_DIGITAVEL\n"
        "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.VW_NFE2 V\n"
        " WHERE N.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND V.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "   AND (NVL(N.VISUALIZAR, 1) = 1\n"
        "        OR (SELECT MAX(CODIGO_PAIS_EMPRESA) FROM KORVA.CONFIG_KORVA) = 5860)");
    // The value as the lists show theirs; the cancellation group only for a cancelled note.
    Q_NFe->afterOpen = [this](db::Query& q) {
        if (db::Field* f = q.findField("VALOR_TOTAL")) f->setDisplayFormat("#,0.00");
        GroupCancelamento->setVisible(!q.isEmpty() && q.fieldByName("SITUACAO").asString() == "C");
    };
    DS_NFE = new db::DataSource(Q_NFe);

    TabSheetNFe->setCaption("NFe");
    auto* coluna = rotulosDaNota(TabSheetNFe, DS_NFE,
                                 {{{"lblIdNota", "ID", "ID_NOTA_FISCAL", 1},
                                   {"lblTipo", "Tipo", "TIPO", 1},
                                   {"lblDocumento", "Documento", "NUMERO_DOCUMENTO", 1},
                                   {"lblEntidade", "Entidade", "ID_ENTIDADE_DEST", 1}},
                                  {{"lblRazaoSocial", "Razão Social", "NOME_DEST", 3},
                                   {"lblDataEmissao", "Data Emissão", "DATA_EMISSAO", 1},
                                   {"lblValor", "Valor", "VALOR_TOTAL", 1}},
                                  {{"lblChaveAcesso", "Chave de Acesso", "CHAVE_ACESSO", 3},
                                   {"lblSituacao", "Situação", "SITUACAO_NOTA", 1},
                                   {"lblModo", "Modo", "MODO", 1}},
                                  {{"lblProtocolo", "Protocolo", "PROTOCOLO", 3},
                                   {"lblFeitoPor", "Feito por", "USUARIO_CRIACAO", 2}}});
    lblChaveAcesso = TabSheetNFe->findChild<ui::DBText*>("lblChaveAcesso");
    lblChaveAcesso->setTextInteractionFlags(Qt::TextSelectableByMouse);

    GroupCancelamento = new ui::GroupBox(TabSheetNFe, "GroupCancelamento", "Cancelamento");
    rotulosDaNota(GroupCancelamento, DS_NFE,
                  {{{"lblProtocoloCancelamento", "Protocolo", "PROTOCOLO_CANCELAMENTO", 3},
                    {"lblUsuarioCancelamento", "Feito por", "USUARIO_CANCELAMENTO", 2}}})
        ->setContentsMargins(6, 2, 6, 2);
    coluna->addWidget(GroupCancelamento);
    coluna->addStretch(1);
    GroupCancelamento->setVisible(false);
}
