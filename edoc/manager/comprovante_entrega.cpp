#include "edoc/manager/comprovante_entrega.h"

#include <QLocale>
#include <algorithm>
#include <tuple>

#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/report/render.h"

namespace {

// The block's foot: 1.8954 in, room for 13 item lines of 1/8 in and the line of totals below them.
constexpr double kAlturaRodapeBloco = 1.8954 * 25.4;
constexpr double kAlturaLinhaItem = 0.125 * 25.4;
constexpr double kAlturaTotais = kAlturaRodapeBloco - 13 * kAlturaLinhaItem;

// The blocks: per selected note with an outgoing note, one row per `linhas` item lines, with what the block's
// title shows.
const char* const kSqlQuebra = R"SQL(SELECT B.ID_NOTA_FISCAL, B.QUEBRA, B.QUEBRA_FINAL,
       B.QUEBRA * :linhas - (:linhas - 1) INICIO_SELECAO, B.QUEBRA * :linhas FIM_SELECAO,
       NF.NUMERO_DOCUMENTO || '/' || NF.SERIE DOCUMENTO, NF.CODIGO_EMPRESA EMITENTE, E.CGC CNPJ_EMITENTE,
       E.RAZAO_SOCIAL EMPRESA, NF.CNPJ_CPF_DEST, NF.NOME_DEST, CL.NOME FANTASIA,
       NF.LOGRADOURO_DEST || ', ' || NF.NUMERO_DEST || ' - ' || NF.BAIRRO_DEST ENDERECO1,
       NF.MUNICIPIO_DEST || ' - ' || NF.UF_DEST || '  ' || NF.CEP_DEST ENDERECO2, NF.FONE_DEST TELEFONE,
       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') EMISSAO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO PEDIDO,
       CP.DESCRICAO CATEGORIA, P.CODIGO_REPRESENTANTE AGENTE, P.ORDEM_CARREGAMENTO ORDEM_EMBARQUE,
       NS.SEQUENCIAL_ROMANEIO ROMANEIO, NS.PLACA_VEICULO PLACA, CL.REGIAO, RM.NOME_MOTORISTA MOTORISTA,
       EC.DESCRICAO ESPECIE_COBRANCA, CPG.DESCRICAO CONDICAO_PAGTO
  FROM (SELECT X.ID_NOTA_FISCAL, TRUNC((X.LINHA - 1) / :linhas) + 1 QUEBRA,
               TRUNC((MAX(X.TOTAL) - 1) / :linhas) + 1 QUEBRA_FINAL
          FROM (SELECT I.ID_NOTA_FISCAL,
                       ROW_NUMBER() OVER (PARTITION BY I.ID_NOTA_FISCAL ORDER BY NVL(I.NUMERO_ITEM, I.N_ITEM), I.ID_ITEM_NOTA) LINHA,
                       COUNT(*) OVER (PARTITION BY I.ID_NOTA_FISCAL) TOTAL
                  FROM KORVA_NFE.ITEM_NOTA I
                 WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)) X
         GROUP BY X.ID_NOTA_FISCAL, TRUNC((X.LINHA - 1) / :linhas) + 1) B
  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = B.ID_NOTA_FISCAL
  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA
  LEFT JOIN KORVA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NF.CODIGO_CLIENTE
  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(P.SEQUENCIAL_CATEGORIA_PEDIDO, NS.SEQUENCIAL_CATEGORIA)
  LEFT JOIN KORVA_VEN.ROMANEIO RM ON RM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, NS.ID_ESPECIE_COBRANCA)
  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CPG
    ON CPG.CODIGO_CONDICAO_PAGAMENTO = NVL(P.CODIGO_CONDICAO_PAGAMENTO, NS.CODIGO_CONDICAO_PAGAMENTO)
 ORDER BY NF.NUMERO_DOCUMENTO, B.ID_NOTA_FISCAL, B.QUEBRA)SQL";

// Item lines of a note: volumes, the weight of items sold by kilogram, and the line's value (weight or
// volumes times the unit value, plus ICMS ST).
// Item lines of a note (the note's items as the console writes them, else as the NF-e records hold them):
// volumes, the weight of items sold by kilogram, and the line's value (weight or volumes times the unit
// value, plus ICMS ST).
const char* const kSqlLinhas = R"SQL(SELECT ROW_NUMBER() OVER (ORDER BY NVL(I.NUMERO_ITEM, I.N_ITEM), I.ID_ITEM_NOTA) LINHA,
       NVL(I.CODIGO_PRODUTO, I.CPROD) CODIGO_PRODUTO, NVL(I.DESCRICAO, I.XPROD) DESCRICAO,
       NVL(I.VOLUMES, TO_NUMBER(NVL(I.QUANTIDADE, I.QCOM))) VOLUMES,
       CASE WHEN NVL(I.UNIDADE, I.UCOM) = 'KG' THEN NVL(I.PESO, TO_NUMBER(NVL(I.QUANTIDADE, I.QCOM))) ELSE NVL(I.PESO, 0) END PESO,
       NVL(I.UNIDADE, I.UCOM) UNIDADE, TO_NUMBER(NVL(I.VALOR_UNITARIO, I.VUNCOM)) UNITARIO,
       NVL(TO_NUMBER(I.VALOR_ICMS_ST), 0) ICMS_ST,
       ROUND(CASE WHEN NVL(I.UNIDADE, I.UCOM) = 'KG' THEN NVL(I.PESO, TO_NUMBER(NVL(I.QUANTIDADE, I.QCOM)))
                  ELSE NVL(I.VOLUMES, TO_NUMBER(NVL(I.QUANTIDADE, I.QCOM))) END
             * TO_NUMBER(NVL(I.VALOR_UNITARIO, I.VUNCOM)) + NVL(TO_NUMBER(I.VALOR_ICMS_ST), 0), 2) TOTAL
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_NOTA_FISCAL = :id_nota_fiscal)SQL";

}  // namespace

TComprovanteEntrega::TComprovanteEntrega()
    : ppQuebra(&Q_ComprovanteQuebra, "ppQuebra"),
      ppItens(&Q_Comprovante, "ppItens"),
      ppTitulos(&Q_ComprovanteTitulos, "ppTitulos"),
      ppTotal(&Q_ComprovanteTotal, "ppTotal"),
      ppRastreabilidade(&Q_ComprovanteRastreabilidade, "ppRastreabilidade"),
      ppComprovante("ppComprovante") {
    Q_ComprovanteQuebra.setSql(QString::fromUtf8(kSqlQuebra));
    Q_Comprovante.setSql("SELECT * FROM (" + QString::fromUtf8(kSqlLinhas) +
                         ") WHERE LINHA BETWEEN :inicio AND :fim ORDER BY LINHA");
    Q_ComprovanteTitulos.setSql(
        "SELECT D.NUMERO NUMERO_TITULO, D.DATA_VENCIMENTO, TO_NUMBER(D.VALOR) VALOR FROM KORVA_NFE.DUPLICATA D\n"
        " WHERE D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL ORDER BY D.DATA_VENCIMENTO, D.NUMERO");
    Q_ComprovanteTotal.setSql("SELECT COUNT(*) QUANTIDADE_ITENS, SUM(L.VOLUMES) QUANTIDADE_VOLUMES_GERAL,\n"
                              "       SUM(L.PESO) PESO_GERAL, SUM(L.TOTAL) VALOR_TOTAL_GERAL,\n"
                              "       MAX(NF.NOME_DEST) CLIENTE,\n"
                              "       KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(MAX(NF.CNPJ_CPF_DEST))) CNPJ\n"
                              "  FROM (" + QString::fromUtf8(kSqlLinhas) + ") L, KORVA_NFE.NOTA_FISCAL NF\n"
                              " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal");
    Q_ComprovanteRastreabilidade.setSql(
        "SELECT R.ESPECIE, R.SEQUENCIAL_ABATE, R.DATA_ABATE, R.QUANTIDADE, R.PRODUTO, R.PESO, R.VALOR_UNITARIO,\n"
        "       ROUND(R.PESO * R.VALOR_UNITARIO, 2) VALOR, NF.NOME_DEST CLIENTE,\n"
        "       NF.LOGRADOURO_DEST || ', ' || NF.NUMERO_DEST ENDERECO, NF.BAIRRO_DEST BAIRRO,\n"
        "       NF.MUNICIPIO_DEST || ' - ' || NF.UF_DEST CIDADE,\n"
        "       KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(NF.CNPJ_CPF_DEST)) CNPJ,\n"
        "       TO_CHAR(NF.DATA_EMISSAO, 'DD/MM/YYYY') DATA, CPG.DESCRICAO CONDICAO_PAGTO,\n"
        "       NF.NUMERO_DOCUMENTO || '/' || NF.SERIE FATURA\n"
        "  FROM KORVA_VEN.PEDIDO_RASTREABILIDADE R\n"
        "  JOIN KORVA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
        "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CPG\n"
        "    ON CPG.CODIGO_CONDICAO_PAGAMENTO = NVL(P.CODIGO_CONDICAO_PAGAMENTO, NS.CODIGO_CONDICAO_PAGAMENTO)\n"
        " WHERE R.SEQUENCIAL_PEDIDO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 13)\n"
        " ORDER BY NF.NOME_DEST, R.SEQUENCIAL_ABATE");

    report::BandReport& r = ppComprovante;
    r.pipeline = &ppQuebra;
    r.printIfEmpty = false;
    r.documentTitle = "Comprovante de Entrega";

    // The block: its title, then the item lines, the receivables and the totals.
    report::Band& d = r.detail();
    d.height = 51;
    d.addLabel("lblTitulo", 10, 2, 90, 7, "Comprovante de Entrega");
    d.addLabel("lblDocumento", 110, 2, 22, 5, "Documento");
    d.addDBText("dbDocumento", 132, 2, 30, 5, "DOCUMENTO");
    d.addLabel("lblPagina", 165, 2, 30, 5, "");
    d.addLabel("lblVia", 165, 8, 30, 5, "");
    d.addLabel("lblEmitente", 10, 10, 18, 4, "Emitente:");
    d.addDBText("dbEmitente", 28, 10, 15, 4, "EMITENTE");
    d.addLabel("lblCnpj", 45, 10, 12, 4, "CNPJ:");
    d.addDBText("dbCnpjEmitente", 57, 10, 40, 4, "CNPJ_EMITENTE");
    d.addLabel("lblCliente", 10, 15, 18, 4, "Cliente:");
    d.addDBText("dbCnpjCliente", 28, 15, 40, 4, "CNPJ_CPF_DEST");
    d.addDBText("dbCliente", 70, 15, 90, 4, "NOME_DEST");
    d.addDBText("dbFantasia", 28, 19, 90, 4, "FANTASIA");
    d.addDBText("dbEndereco1", 28, 23, 120, 4, "ENDERECO1");
    d.addDBText("dbEndereco2", 28, 27, 120, 4, "ENDERECO2");
    d.addDBText("dbTelefone", 150, 27, 40, 4, "TELEFONE");
    int x = 10;
    for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Emissão:", "EMISSAO"}, {"Pedido:", "PEDIDO"}, {"Categoria:", "CATEGORIA"}, {"Agente:", "AGENTE"}}) {
        d.addLabel(QString("lbl") + campo, x, 32, 18, 4, QString::fromUtf8(rotulo));
        d.addDBText(QString("db") + campo, x + 18, 32, 27, 4, campo);
        x += 46;
    }
    x = 10;
    for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Ordem Embarque/Entrega:", "ORDEM_EMBARQUE"}, {"Região:", "REGIAO"}, {"Romaneio:", "ROMANEIO"},
             {"Placa:", "PLACA"}}) {
        d.addLabel(QString("lbl") + campo, x, 37, 22, 4, QString::fromUtf8(rotulo));
        d.addDBText(QString("db") + campo, x + 22, 37, 23, 4, campo);
        x += 46;
    }
    d.addLabel("lblMotorista", 10, 41, 18, 4, "Motorista:");
    d.addDBText("dbMotorista", 28, 41, 90, 4, "MOTORISTA");
    int coluna = 10;
    for (const auto& [rotulo, largura] : std::initializer_list<std::pair<const char*, int>>{
             {"Produto", 20}, {"Descrição", 60}, {"Qtde", 15}, {"Peso", 20}, {"Und.", 10}, {"Unitário", 20},
             {"Total", 20}, {"ICMS ST", 20}}) {
        d.addLabel(QString("lblCol") + QString::fromUtf8(rotulo), coluna, 46.5, largura, 4, QString::fromUtf8(rotulo));
        coluna += largura;
    }

    // The block's item lines. The block footer below them starts each block at its full height and loses
    // one line's height for every line printed, so that the totals stand at the same place in every block
    // however many lines it has.
    srItens_ = &d.addSubReport("srItens");
    srItens_->pipeline = &ppItens;
    report::Band& li = srItens_->detail();
    li.height = kAlturaLinhaItem;
    li.addDBText("dbProduto", 10, 0, 20, kAlturaLinhaItem, "CODIGO_PRODUTO");
    li.addDBText("dbDescricao", 30, 0, 60, kAlturaLinhaItem, "DESCRICAO");
    li.addDBText("dbQtde", 90, 0, 15, kAlturaLinhaItem, "VOLUMES");
    li.addDBText("dbPeso", 105, 0, 20, kAlturaLinhaItem, "PESO", "#,0.000;(#,0.000)");
    li.addDBText("dbUnd", 125, 0, 10, kAlturaLinhaItem, "UNIDADE");
    li.addDBText("dbUnitario", 135, 0, 20, kAlturaLinhaItem, "UNITARIO", "#,0.00;(#,0.00)");
    li.addDBText("dbTotal", 155, 0, 20, kAlturaLinhaItem, "TOTAL", "#,0.00;(#,0.00)");
    li.addDBText("dbIcmsSt", 175, 0, 20, kAlturaLinhaItem, "ICMS_ST", "#,0.00;(#,0.00)");
    for (const auto& e : li.elements()) e->font.sizePt = 8;
    li.afterPrint = [this](report::Band& linha) { rodapeBloco_->height -= linha.height; };

    // The block footer: the totals on the note's last block, the continuation mark on the others, at the
    // foot of the band.
    rodapeBloco_ = &srItens_->summary();
    rodapeBloco_->height = kAlturaRodapeBloco;
    report::Band& to = *rodapeBloco_;
    to.addLabel("lblContinua", 10, 0, 60, 4, "...............");
    to.addLabel("lblItens", 10, 0, 12, 4, "Itens");
    to.addDBText("dbQtdItens", 22, 0, 15, 4, "QUANTIDADE_ITENS");
    to.addDBText("dbVolumes", 90, 0, 15, 4, "QUANTIDADE_VOLUMES_GERAL");
    to.addDBText("dbPesoGeral", 105, 0, 20, 4, "PESO_GERAL", "#,0.000;(#,0.000)");
    to.addDBText("dbValorGeral", 155, 0, 20, 4, "VALOR_TOTAL_GERAL", "#,0.00;(#,0.00)");
    for (const auto& e : to.elements()) e->pipeline = &ppTotal;
    to.beforePrint = [this](report::Band& banda) {
        Q_ComprovanteTotal.close();
        Q_ComprovanteTotal.paramByName("id_nota_fiscal").setValue(ppComprovante.value("ID_NOTA_FISCAL"));
        Q_ComprovanteTotal.open();
        // Never shorter than its own line of totals.
        banda.height = std::max(banda.height, kAlturaTotais);
        for (const auto& e : banda.elements()) e->top = banda.height - kAlturaTotais + 1;
    };

    // Below the totals: the commercial conditions, the signatures and the note's receivables.
    report::Band& condicoes = srItens_->addChildBand(to, "rodapeCondicoes", 18);
    condicoes.addLabel("lblCondicoes", 10, 1, 60, 4, "Condições Comerciais");
    condicoes.addLabel("lblEspecieCobranca", 10, 5, 40, 4, "Espécie de Cobrança:");
    condicoes.addLabel("lblCondicaoPagto", 100, 5, 30, 4, "Condição Pagto:");
    condicoes.addDBText("dbEspecieCobranca", 50, 5, 48, 4, "ESPECIE_COBRANCA").pipeline = &ppQuebra;
    condicoes.addDBText("dbCondicaoPagto", 130, 5, 65, 4, "CONDICAO_PAGTO").pipeline = &ppQuebra;
    condicoes.addLabel("lblTransportadora", 10, 13, 55, 4, "Transportadora/Entregador");
    condicoes.addLabel("lblAssinaCliente", 75, 13, 50, 4, "Cliente");
    condicoes.addLabel("lblData", 140, 13, 30, 4, "Data");
    srTitulos_ = &condicoes.addSubReport("srTitulos");
    srTitulos_->pipeline = &ppTitulos;
    srTitulos_->printIfEmpty = false;
    srTitulos_->title().height = 5;
    srTitulos_->title().addLabel("lblVencimentos", 10, 0, 40, 4, "Vencimentos");
    report::Band& ti = srTitulos_->detail();
    ti.height = 4;
    ti.addDBText("dbNumeroTitulo", 10, 0, 30, 4, "NUMERO_TITULO");
    ti.addDBText("dbVencimento", 40, 0, 25, 4, "DATA_VENCIMENTO", "dd/MM/yyyy");
    ti.addLabel("lblRS", 65, 0, 8, 4, "R$");
    ti.addDBText("dbValorTitulo", 73, 0, 25, 4, "VALOR", "#,0.00");

    d.beforePrint = [this](report::Band& banda) {
        const double nota = ppComprovante.value("ID_NOTA_FISCAL").toDouble();
        Q_Comprovante.close();
        Q_Comprovante.paramByName("id_nota_fiscal").setValue(nota);
        Q_Comprovante.paramByName("inicio").setValue(ppComprovante.value("INICIO_SELECAO"));
        Q_Comprovante.paramByName("fim").setValue(ppComprovante.value("FIM_SELECAO"));
        Q_Comprovante.open();
        Q_ComprovanteTitulos.close();
        Q_ComprovanteTitulos.paramByName("ID_NOTA_FISCAL").setValue(nota);
        Q_ComprovanteTitulos.open();
        ppComprovante.pageFooter().visible = true;
        rodapeBloco_->height = kAlturaRodapeBloco;
        const QVariant pedido = ppComprovante.value("SEQUENCIAL_PEDIDO");
        if (!pedido.isNull()) InsereClausulaIn(13, pedido.toDouble());
        const int quebra = ppComprovante.value("QUEBRA").toInt();
        const int final_ = ppComprovante.value("QUEBRA_FINAL").toInt();
        const bool ultimo = quebra >= final_;
        rodapeBloco_->element("lblContinua").visible = !ultimo;
        for (const char* nome : {"lblItens", "dbQtdItens", "dbVolumes", "dbPesoGeral", "dbValorGeral"})
            rodapeBloco_->element(nome).visible = ultimo;
        banda.element("lblPagina").text = "Pag." + QString::number(quebra) + "/" + QString::number(final_);
        // Every block prints once in a run: the first copy.
        banda.element("lblVia").text = banda.printCount() > 0 && vias_.contains({nota, quebra}) ? "2a. Via" : "1a. Via";
        vias_.insert({nota, quebra});
    };

    // The payment receipt at the foot of the page.
    report::Band& rodape = r.pageFooter();
    rodape.height = 26;
    rodape.addLabel("lblRecibo", 10, 1, 30, 5, "RECIBO");
    rodape.addDBText("dbDocumentoRecibo", 45, 1, 40, 5, "DOCUMENTO");
    rodape.addDBText("dbEmpresa", 90, 1, 100, 5, "EMPRESA");
    rodape.addLabel("lblEmissaoRecibo", 10, 7, 18, 4, "Emissão:");
    rodape.addDBText("dbEmissaoRecibo", 28, 7, 25, 4, "EMISSAO");
    rodape.addLabel("lblPedidoRecibo", 60, 7, 18, 4, "Pedido:");
    rodape.addDBText("dbPedidoRecibo", 78, 7, 25, 4, "PEDIDO");
    report::Element& recibo = rodape.addMemo("mmDadosRecibo", 10, 12, 185, 8, "");
    recibo.wordWrap = true;
    recibo.onGetText = [this](report::Element&, QString& texto) {
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        texto = "Recebemos de " + Q_ComprovanteTotal.fieldByName("CLIENTE").asString() + " (" +
                Q_ComprovanteTotal.fieldByName("CNPJ").asString() + ") a importância de R$ " +
                br.toString(Q_ComprovanteTotal.fieldByName("VALOR_TOTAL_GERAL").asFloat(), 'f', 2);
    };
    rodape.addLabel("lblDataRecibo", 10, 21, 30, 4, "Data");

    // The traceability of the printed orders, per customer, on a page of its own when there is any.
    srRastreabilidade_ = &r.summary().addSubReport("srRastreabilidade");
    srRastreabilidade_->pipeline = &ppRastreabilidade;
    report::BandReport& rs = *srRastreabilidade_;
    report::Group& cliente = rs.addGroup("grpCliente", "CLIENTE");
    cliente.header.height = 38;
    cliente.header.addImage("imgLogo", 10, 0, 30, 12);
    cliente.header.addLabel("lblTituloRastreabilidade", 45, 0, 120, 6, "Comprovante de entrega de mercadorias");
    cliente.header.addLabel("lblClienteR", 45, 7, 18, 4, "Cliente:");
    cliente.header.addDBText("dbClienteR", 63, 7, 100, 4, "CLIENTE");
    cliente.header.addLabel("lblVia1", 170, 0, 25, 4, "1a. Via");
    // The customer's address, document and billing under its name.
    const std::initializer_list<std::tuple<const char*, const char*, double, double, double>> dadosCliente = {
        {"End:", "ENDERECO", 45, 11, 100}, {"Bairro:", "BAIRRO", 45, 15, 55}, {"Cidade:", "CIDADE", 118, 15, 60},
        {"CNPJ:", "CNPJ", 45, 19, 55},     {"Data:", "DATA", 118, 19, 30},     {"Condição Pagto:", "CONDICAO_PAGTO", 45, 23, 55},
        {"Fatura:", "FATURA", 118, 23, 40}};
    for (const auto& [rotulo, campo, esquerda, topo, largura] : dadosCliente) {
        const double rotuloLargura = QString::fromUtf8(rotulo).size() > 8 ? 27 : 18;
        cliente.header.addLabel(QString("lblR") + campo, esquerda, topo, rotuloLargura, 4, QString::fromUtf8(rotulo));
        cliente.header.addDBText(QString("dbR") + campo, esquerda + rotuloLargura, topo, largura, 4, campo);
    }
    int c2 = 10;
    for (const auto& [rotulo, largura] : std::initializer_list<std::pair<const char*, int>>{
             {"Especie", 20}, {"Cab.", 15}, {"Data Abate", 22}, {"Qtde", 15}, {"Produto", 50}, {"Peso", 20},
             {"Valor", 20}, {"Total", 20}}) {
        cliente.header.addLabel(QString("lblR") + QString::fromUtf8(rotulo), c2, 32, largura, 4, QString::fromUtf8(rotulo));
        c2 += largura;
    }
    cliente.header.beforePrint = [](report::Band& b) {
        report::Element& logo = b.element("imgLogo");
        if (logo.image.isNull()) {
            try {
                if (const auto img = LogotipoEmpresa()) logo.image = *img;
            } catch (const std::exception&) {
                // No logo: the header prints without it.
            }
        }
    };
    report::Band& rd = rs.detail();
    rd.height = 5;
    rd.addDBText("dbEspecie", 10, 0, 20, 4, "ESPECIE");
    rd.addDBText("dbCab", 30, 0, 15, 4, "SEQUENCIAL_ABATE");
    rd.addDBText("dbDataAbate", 45, 0, 22, 4, "DATA_ABATE", "dd/MM/yyyy");
    rd.addDBText("dbQtdeR", 67, 0, 15, 4, "QUANTIDADE");
    rd.addDBText("dbProdutoR", 82, 0, 50, 4, "PRODUTO");
    rd.addDBText("dbPesoR", 132, 0, 20, 4, "PESO", "#,0.000");
    rd.addDBText("dbValorUnitR", 152, 0, 20, 4, "VALOR_UNITARIO", "#,0.00");
    rd.addDBText("dbValorR", 172, 0, 20, 4, "VALOR", "#,0.00");
    cliente.footer.height = 22;
    cliente.footer.addSum("sumPeso", 132, 0, 20, 4, "PESO", "#,0.000").resetGroup = "grpCliente";
    cliente.footer.addSum("sumValor", 172, 0, 20, 4, "VALOR", "#,0.00").resetGroup = "grpCliente";
    cliente.footer.addLabel("lblRecebi", 10, 6, 120, 4, "Recebi (emos) a Mercadoria em Perfeito Estado");
    cliente.footer.addLabel("lblTranspR", 10, 16, 50, 4, "Transportadora");
    cliente.footer.addLabel("lblAssinaR", 70, 16, 60, 4, "Cliente Assinatura e Carimbo");
    cliente.footer.addLabel("lblDataR", 140, 16, 30, 4, "Data");

    r.summary().height = 0;
    r.summary().beforePrint = [this](report::Band&) {
        Q_ComprovanteRastreabilidade.close();
        Q_ComprovanteRastreabilidade.open();
        const bool temRastreabilidade = !Q_ComprovanteRastreabilidade.isEmpty();
        srRastreabilidade_->newPage = temRastreabilidade;
        srRastreabilidade_->visible = temRastreabilidade;
        ppComprovante.pageFooter().visible = !temRastreabilidade && imprimeReciboPgtoEntrega == 1;
    };
}

TComprovanteEntrega::~TComprovanteEntrega() = default;

report::Document TComprovanteEntrega::gerarComprovante(int linhas) {
    LimpaClausulaIn(13);
    vias_.clear();
    Q_ComprovanteQuebra.close();
    Q_ComprovanteQuebra.paramByName("linhas").setValue(linhas);
    Q_ComprovanteQuebra.open();
    return ppComprovante.run();
}

bool TComprovanteEntrega::imprimeComprovante(int linhas, bool Visualiza) {
    const report::Document documento = gerarComprovante(linhas);
    if (documento.pageCount() == 0) return false;
    if (Visualiza) {
        TF_Preview preview;
        preview.Execute(documento);
    } else {
        report::OutputOptions opcoes;
        opcoes.device = report::Device::Printer;
        report::output(documento, opcoes);
    }
    return true;
}
