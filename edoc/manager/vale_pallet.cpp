/*
 * Prints the pallet voucher from one query that returns the note's data four times, once per copy,
 * and lays each row out as a page of a band report. The constructor ties query, pipeline and
 * report together without touching the database. abrir must then set the note and open the query
 * before the report is shown. visualizarValePallet does these steps in order, adding the logo
 * between opening and preview.
 */
#include "edoc/manager/vale_pallet.h"

#include "edoc/manager/logotipo_relatorio.h"

#include "framework/korva.h"
#include "framework/preview.h"

namespace {

// The CROSS JOIN with V multiplies the order's row by the four copies, and V.ORDEM keeps them in
// sequence. The pallet control is tested with EXISTS, not joined, so an order with three control
// rows still gives four copies and not twelve. NVL on SITUACAO lets a note without a situation
// through, since a null compared with 'C' would drop it. The customer is the one outer join among
// the tables: a note without a customer record still prints, with those fields empty. USER is the
// database login, so the company filter depends on who is connected.
const char* const kSqlValePallet = R"SQL(SELECT V.VIA,
       C.CNPJ_CPF CNPJ_CLIENTE, C.NOME RAZAO_SOCIAL_CLIENTE, C.CIDADE CIDADE_CLIENTE, C.TELEFONE TELEFONE_CLIENTE,
       P.SEQUENCIAL_ROMANEIO ROMANEIO,
       TO_CHAR(NF.NUMERO_DOCUMENTO) CODBARRA,
       E.CODIGO_EMPRESA || ' - ' || E.RAZAO_SOCIAL EMPRESA, E.CIDADE CIDADE_EMPRESA,
       T.RAZAO_SOCIAL TRANSPORTADORA,
       TO_CHAR(P.DATA_EMBARQUE, 'DD/MM/YYYY') DATA_EMBARQUE,
       NF.NUMERO_DOCUMENTO NOTA_FISCAL,
       P.QUANTIDADE_PALLET,
       USER USUARIO,
       'Declaro que recebi do fornecedor ' ||
       (CASE WHEN INSTR(E.RAZAO_SOCIAL, ' ') > 0 THEN SUBSTR(E.RAZAO_SOCIAL, 1, INSTR(E.RAZAO_SOCIAL, ' ')) ELSE '' END) ||
       ' a quantidade de paletes aqui informada e que me comprometo a devolvê-los mediante a apresentação deste Vale Pelete assinado e carimbado por nós.** E que somente assinarei este documento no caso de receber e ficar em posse dos paletes aqui descarregados na data da descarga. Caso tenhamos Vale Palete próprio, este não perde a validade desde que assinado e carimbado por nós.' DECLARACAO_CLIENTE,
       'É dever do transportador entregar este VALE PELETE devidamente assinado e carimbado pelo responsável do Recebimento do Cliente ficando este ciente que, caso os mesmo não devolva, devolva faltando assinatura, carimbo do cliente ou o vale próprio do cliente anexado a este, que a quantidade de paletes descritas aqui será cobrada a indenização no valor de Paletes Novos. O prazo máximo para Devolução do VALE PALETE é de 35 dias após o embarque.' DECLARACAO_TRANSPORTADORA
  FROM KORVA_NFE.NOTA_FISCAL NF
  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN KORVA.EMPRESAS_PERMITIDAS EP ON EP.CODIGO_EMPRESA = P.CODIGO_EMPRESA AND EP.USUARIO = USER
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
  JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
  JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
  CROSS JOIN (SELECT 1 ORDEM, '1º Via: Cliente' VIA FROM DUAL UNION ALL
              SELECT 2, '2º Via: Cliente' FROM DUAL UNION ALL
              SELECT 3, '1º Via: Transportadora' FROM DUAL UNION ALL
              SELECT 4, '2º Via: Transportadora' FROM DUAL) V
 WHERE NF.ID_NOTA_FISCAL = :P_ID_NOTA_FISCAL
   AND NVL(NF.SITUACAO, ' ') <> 'C'
   AND EXISTS (SELECT 1 FROM KORVA_VEN.CONTROLE_PALLET CP WHERE CP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
 ORDER BY NF.NUMERO_DOCUMENTO, V.ORDEM)SQL";

}  // namespace

// The report keeps a pointer to the `pipeline` member, and the pipeline is built on the address of
// the query member, so the object has to stay where it was built for as long as the report is in
// use.
TValePallet::TValePallet() : pipeline(&Q_ValePallet, "ppDBValePallet"), ValePallet("ValePallet") {
    Q_ValePallet.setSql(QString::fromUtf8(kSqlValePallet));
    ValePallet.pipeline = &pipeline;
    ValePallet.printIfEmpty = false;
    ValePallet.documentTitle = "Vale Palete PBR";
    // One copy per page: the detail band fills an A4 page.
    report::Band& d = ValePallet.detail();
    // The last label ends at 185, yet the height has to stay well above half of the sheet's 297
    // mm, or two copies would share a page.
    d.height = 270;
    // Only the frame is placed here; the picture is supplied later by the caller, through
    // carregarLogotipo.
    d.addImage("imgLogo", 10, 2, 30, 12);
    d.addLabel("lblTitulo", 45, 5, 90, 8, "Vale Palete PBR");
    d.addDBText("dbVia", 140, 5, 50, 6, "VIA");
    d.addLabel("lblRomaneio", 10, 20, 30, 5, "Romaneio:");
    d.addDBText("dbRomaneio", 40, 20, 40, 5, "ROMANEIO");
    d.addLabel("lblNota", 90, 20, 30, 5, "Nota Fiscal: ");
    d.addDBText("dbNota", 120, 20, 40, 5, "NOTA_FISCAL");
    d.addLabel("lblEmbarque", 10, 27, 40, 5, "Data de Embarque:");
    d.addDBText("dbEmbarque", 50, 27, 30, 5, "DATA_EMBARQUE");
    d.addLabel("lblDocumento", 90, 27, 30, 5, "Nº Documento:");
    d.addDBText("dbDocumento", 120, 27, 40, 5, "CODBARRA");
    d.addLabel("lblQuantidade", 10, 34, 40, 5, "Quantidade Pallet: ");
    d.addDBText("dbQuantidade", 50, 34, 30, 5, "QUANTIDADE_PALLET");
    // Takes the same column as the "Nº Documento" text, so the bars and the printed number cannot
    // differ.
    d.addBarCode("bcDocumento", 120, 34, 70, 14, "CODBARRA", "Code128");
    d.addLabel("lblEmpresa", 10, 55, 25, 5, "Empresa:");
    d.addDBText("dbEmpresa", 35, 55, 100, 5, "EMPRESA");
    d.addLabel("lblCidadeEmpresa", 140, 55, 15, 5, "Cidade:");
    d.addDBText("dbCidadeEmpresa", 155, 55, 45, 5, "CIDADE_EMPRESA");
    d.addLabel("lblCliente", 10, 62, 25, 5, "Cliente:");
    d.addDBText("dbCliente", 35, 62, 100, 5, "RAZAO_SOCIAL_CLIENTE");
    d.addLabel("lblCidadeCliente", 140, 62, 15, 5, "Cidade:");
    d.addDBText("dbCidadeCliente", 155, 62, 45, 5, "CIDADE_CLIENTE");
    d.addLabel("lblTransportador", 10, 69, 25, 5, "Transportador:");
    d.addDBText("dbTransportador", 35, 69, 100, 5, "TRANSPORTADORA");
    d.addLabel("lblTermo", 10, 82, 120, 6, "TERMO DE RESPOMSABILIDADE");
    d.addLabel("lblAoCliente", 10, 92, 40, 5, "Ao Cliente");
    // The two declarations are whole paragraphs and so go in memos, not single-line texts. This
    // one spans 98 to 128, clear of the next heading at 132.
    d.addDBMemo("dbDeclaracaoCliente", 10, 98, 190, 30, "DECLARACAO_CLIENTE");
    d.addLabel("lblAoTransportador", 10, 132, 40, 5, "Ao Transportador");
    d.addDBMemo("dbDeclaracaoTransportadora", 10, 138, 190, 30, "DECLARACAO_TRANSPORTADORA");
    d.addLabel("lblAssinatura", 10, 180, 40, 5, "Assinatura:");
    d.addLabel("lblDataRecebimento", 80, 180, 50, 5, "Data do Recebimento:");
    d.addLabel("lblResponsavel", 140, 180, 60, 5, "Responsável Recebimento");
}

TValePallet::~TValePallet() = default;

// Closing first lets the same object be opened again for another note with the new parameter.
// Right after opening, the query stands on its first row, so being at the end already means that
// no row matched.
bool TValePallet::abrir(double idNotaFiscal) {
    Q_ValePallet.close();
    Q_ValePallet.paramByName("P_ID_NOTA_FISCAL").setValue(idNotaFiscal);
    Q_ValePallet.open();
    return !Q_ValePallet.eof();
}

void visualizarValePallet(double idNotaFiscal) { visualizarValePallet(idNotaFiscal, LogotipoEmpresa()); }

// Takes the logo from a caller that already has it; an empty optional is accepted as "no logo".
void visualizarValePallet(double idNotaFiscal, const std::optional<QImage>& logotipo) {
    try {
        // Declared before the preview and so destroyed after it: the report outlives the window
        // that shows it.
        TValePallet vale;
        // A note without a voucher is an ordinary case and ends here, with neither a message nor
        // an empty window.
        if (!vale.abrir(idNotaFiscal)) return;
        carregarLogotipo(vale.ValePallet, logotipo);
        TF_Preview preview;
        preview.Execute(vale.ValePallet);
    } catch (const std::exception&) {
        // The voucher is shown as a courtesy after sending; its failure never reaches the send.
    }
}
