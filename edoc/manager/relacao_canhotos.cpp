/*
 * Prints or previews one delivery stub per selected note, grouped by load. The constructor ties
 * query, pipeline and layout together once; each print call then replaces the ids under key 13,
 * reopens the query and runs that same layout. The ids reach the SQL through KORVA.CLAUSULA_IN
 * alone, so the list has to be filled before the query opens.
 */
#include "edoc/manager/relacao_canhotos.h"

#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/report/render.h"

namespace {

// The order's load wins over the outgoing note's, and the left joins keep a note that has neither.
// The sort must begin with the same expression as ROMANEIO, because the group starts anew when
// that value changes: loads 7, 8, 7 left unsorted would print three headers instead of two.
const char* const kSqlCanhotos = R"SQL(SELECT NVL(P.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_ROMANEIO) ROMANEIO,
       NF.CNPJ_CPF_DEST CNPJ, NF.NOME_DEST CLIENTE, 'NF-e' ESPECIE,
       'No. ' || NF.NUMERO_DOCUMENTO NUMERO_TEXTO, 'SÉRIE : ' || NF.SERIE SERIE_TEXTO,
       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO, NF.VALOR_TOTAL, NS.PLACA_VEICULO PLACA, NF.SITUACAO,
       NF.CHAVE_ACESSO, E.RAZAO_SOCIAL EMPRESA, P.CODIGO_REPRESENTANTE AGENTE, P.NUMERO_PEDIDO PEDIDO,
       P.ID_ESPECIE_COBRANCA COBRANCA, USER USUARIO, NF.NUMERO_DOCUMENTO
  FROM KORVA_NFE.NOTA_FISCAL NF
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
 WHERE NF.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13)
 ORDER BY NVL(P.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_ROMANEIO), NF.DATA_EMISSAO, NF.NUMERO_DOCUMENTO)SQL";

}  // namespace

// Members are built in declaration order, so Q_Canhotos exists before the pipeline receives its
// address.
TRelacaoCanhotos::TRelacaoCanhotos() : pipeline(&Q_Canhotos, "ppDBCanhotos"), ppCanhotos("ppCanhotos") {
    Q_Canhotos.setSql(QString::fromUtf8(kSqlCanhotos));
    ppCanhotos.pipeline = &pipeline;
    ppCanhotos.printIfEmpty = false;
    ppCanhotos.documentTitle = "Relação de Canhotos";
    ppCanhotos.title().height = 12;
    ppCanhotos.title().addLabel("lblTitulo", 10, 2, 120, 8, "Relação de Canhotos");
    report::Group& romaneio = ppCanhotos.addGroup("grpRomaneio", "ROMANEIO");
    romaneio.header.height = 8;
    romaneio.header.addLabel("lblRomaneio", 10, 1, 25, 5, "Romaneio:");
    romaneio.header.addDBText("dbRomaneio", 35, 1, 30, 5, "ROMANEIO");
    report::Band& d = ppCanhotos.detail();
    d.height = 40;
    d.addDBText("dbCliente", 10, 2, 120, 5, "CLIENTE");
    d.addDBText("dbEspecie", 150, 2, 15, 5, "ESPECIE");
    d.addDBText("dbNumero", 150, 8, 40, 5, "NUMERO_TEXTO");
    d.addDBText("dbSerie", 150, 14, 40, 5, "SERIE_TEXTO");
    d.addLabel("lblDataRecebimento", 10, 9, 45, 4, "DATA DE RECEBIMENTO");
    d.addLabel("lblRecebedor", 60, 9, 85, 4, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR");
    d.addBarCode("bcChave", 10, 18, 120, 10, "CHAVE_ACESSO", "Code128");
    d.addLabel("lblCnpj", 10, 31, 12, 4, "CNPJ:");
    d.addDBText("dbCnpj", 22, 31, 35, 4, "CNPJ");
    d.addLabel("lblPedido", 60, 31, 15, 4, "PEDIDO:");
    d.addDBText("dbPedido", 75, 31, 20, 4, "PEDIDO");
    d.addLabel("lblAgente", 97, 31, 15, 4, "AGENTE:");
    d.addDBText("dbAgente", 112, 31, 15, 4, "AGENTE");
    d.addLabel("lblCobranca", 130, 31, 22, 4, "COBRANÇA:");
    d.addDBText("dbCobranca", 152, 31, 10, 4, "COBRANCA");
    d.addLabel("lblValor", 165, 31, 8, 4, "R$");
    d.addDBText("dbValor", 173, 31, 25, 4, "VALOR_TOTAL");
    ppCanhotos.pageFooter().height = 6;
    ppCanhotos.pageFooter().addDBText("dbUsuario", 10, 1, 60, 4, "USUARIO");
}

TRelacaoCanhotos::~TRelacaoCanhotos() = default;

bool TRelacaoCanhotos::imprimirRelacaoCanhotos(const QList<double>& notas, bool visualizar) {
    // Without this, the ids of an earlier call would print again.
    LimpaClausulaIn(13);
    for (double id : notas) InsereClausulaIn(13, id);
    // Nothing closes the query after printing, so it may still be open with the rows of the
    // previous call.
    Q_Canhotos.close();
    Q_Canhotos.open();
    // Applied after opening, to the field of the current result; dbValor carries no mask of its
    // own.
    Q_Canhotos.fieldByName("VALOR_TOTAL").setDisplayFormat("#,0.00");
    if (Q_Canhotos.isEmpty()) return false;
    if (visualizar) {
        TF_Preview preview;
        preview.Execute(ppCanhotos);
    } else {
        report::OutputOptions opcoes;
        opcoes.device = report::Device::Printer;
        report::output(ppCanhotos.run(), opcoes);
    }
    // True means that there were rows, not that paper came out: the outcome of the preview is not
    // examined.
    return true;
}
