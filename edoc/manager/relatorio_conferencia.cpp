/*
 * Builds the checking document for the notes listed under key 5. One query joins note, issuer and
 * items, and the report groups its rows by ID_NOTA_FISCAL, so that header and footer show the note
 * and the detail band its items. Instalments come from a second query, reopened by a subreport in
 * the footer for the note in print. The caller fills key 5 before gerar(), which opens the main
 * query and runs the layout. The NFS-e conference report reads the same key, so the list must hold
 * the intended notes at each run.
 */
#include "edoc/manager/relatorio_conferencia.h"

#include "framework/korva.h"

namespace {

// Note columns repeat on each item row. The left join keeps a note without items, as a single row
// with empty item columns. VALOR_ICMS is net of FCP: 180.00 with 20.00 of FCP shows 160.00. An
// item of TIPO_DEVOLUCAO 'V' shows quantity 0 but keeps its values. Sorting by ID_NOTA_FISCAL
// after the number keeps two notes with the same number from mixing their rows, which would break
// the groups; ID_ITEM_NOTA settles the order of items that share a NUMERO_ITEM.
const char* const kSqlConferencia = R"SQL(SELECT N.ID_NOTA_FISCAL, N.SITUACAO,
       E.NOME_FANTASIA, E.ENDERECO || ', ' || NVL(E.NUMERO_ENDERECO, 'S/N') || ' - ' || E.BAIRRO ENDERECO_EMITENTE,
       E.CIDADE || ' - ' || E.CEP MUNICIPIO_EMITENTE, 'FONE: ' || E.TELEFONE FONE_EMITENTE,
       N.NUMERO_DOCUMENTO, N.SERIE,
       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA,
       N.NOME_DEST, N.IE_DEST, KORVA.SO_NUMERO(N.CNPJ_CPF_DEST) CNPJ_CPF_DEST,
       N.LOGRADOURO_DEST || ',' || N.NUMERO_DEST DEST_ENDERECO, N.BAIRRO_DEST, N.CEP_DEST, N.MUNICIPIO_DEST, N.UF_DEST,
       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO,
       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 'OUTROS') PAGAMENTO,
       TO_NUMBER(NVL(N.VALOR_BASE_ICMS, '0')) BASE_ICMS,
       TO_NUMBER(NVL(N.VALOR_ICMS, '0')) - TO_NUMBER(NVL(N.VALOR_FCP, '0')) VALOR_ICMS,
       TO_NUMBER(NVL(N.VALOR_PRODUTOS, '0')) VALOR_PRODUTOS,
       TO_NUMBER(NVL(N.VALOR_NOTA, '0')) VALOR_NOTA,
       N.NOME_TRANSPORTADORA,
       DECODE(N.MODALIDADE_FRETE, 0, '0-Emitente', 1, '1-Dest/Rem', 2, '2-Terceiros', 9, '9-Sem Frete', NULL) FRETE,
       N.INFORMACOES_COMPLEMENTARES,
       I.CODIGO_PRODUTO, TRIM(I.DESCRICAO || ' ' || I.INFORMACAO_ADICIONAL) DESCRICAO, I.NCM, I.TAG_ICMS CST_ICMS,
       I.CFOP, NVL(I.UNIDADE_TRIB, I.UNIDADE) UNIDADE,
       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN 0 ELSE TO_NUMBER(NVL(I.QUANTIDADE, '0')) END QUANTIDADE,
       TO_NUMBER(NVL(I.VALOR_UNITARIO, '0')) VALOR_UNITARIO,
       TO_NUMBER(NVL(I.VALOR_TOTAL, '0')) VALOR_TOTAL_ITEM
  FROM KORVA_NFE.NOTA_FISCAL N
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN (SELECT IT.*, ROW_NUMBER() OVER (PARTITION BY IT.ID_NOTA_FISCAL ORDER BY IT.NUMERO_ITEM, IT.ID_ITEM_NOTA)
                    NUMERO_LINHA
               FROM KORVA_NFE.ITEM_NOTA IT) I ON I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)
 ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL, I.NUMERO_LINHA)SQL";

// Instalments with a null or zero value are left out. The sort uses the date column and not the
// DVENC text, where 05/02 would come before 10/01.
const char* const kSqlFatura = R"SQL(SELECT F.NUMERO_DUPLICATA NDUP, TO_NUMBER(F.VALOR_DUPLICATA) VDUP,
       TO_CHAR(F.DATA_VENCIMENTO, 'DD/MM/YYYY') DVENC
  FROM KORVA_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND TO_NUMBER(NVL(F.VALOR_DUPLICATA, '0')) > 0
 ORDER BY F.DATA_VENCIMENTO, F.NUMERO_DUPLICATA)SQL";

}  // namespace

// Sets the SQL and the layout without opening a query. The pipelines and the callback refer to
// this object by address, so it must stay in place while the report is in use.
TRelatorioConferencia::TRelatorioConferencia()
    : notas(&Q_DanfeConferencia, "ppDBDanfeConferencia"),
      faturas(&Q_DanfeConferenciaFatura, "ppDBDanfeConferenciaFatura"),
      Relatorio("Relatorio") {
    Q_DanfeConferencia.setSql(QString::fromUtf8(kSqlConferencia));
    Q_DanfeConferenciaFatura.setSql(QString::fromUtf8(kSqlFatura));
    Relatorio.pipeline = &notas;
    Relatorio.printIfEmpty = false;

    report::Group& g = Relatorio.addGroup("grpNota", "ID_NOTA_FISCAL");
    g.newPage = true;
    report::Band& h = g.header;
    h.height = 62;
    h.addLabel("lblDocumento", 150, 0, 40, 6, "Documento");
    // gerar() finds this label and lblConferencia by name to retitle each note; renaming one means
    // changing it there too.
    h.addLabel("lblPara", 150, 6, 40, 6, "para");
    h.addLabel("lblConferencia", 150, 12, 40, 6, "Conferência");
    h.addDBText("dbFantasia", 0, 0, 140, 6, "NOME_FANTASIA");
    h.addDBText("dbEnderecoEmitente", 0, 6, 140, 5, "ENDERECO_EMITENTE");
    h.addDBText("dbMunicipioEmitente", 0, 11, 140, 5, "MUNICIPIO_EMITENTE");
    h.addDBText("dbFoneEmitente", 0, 16, 140, 5, "FONE_EMITENTE");
    // The quoted part of the mask is printed as it stands: number 123 comes out as "Nº 123".
    h.addDBText("dbNumero", 0, 22, 60, 5, "NUMERO_DOCUMENTO", "'Nº '0");
    h.addDBText("dbSerie", 60, 22, 40, 5, "SERIE");
    h.addDBText("dbEmissao", 100, 22, 40, 5, "DATA_EMISSAO");
    h.addDBText("dbDestinatario", 0, 28, 140, 5, "NOME_DEST");
    h.addDBText("dbDestCnpj", 140, 28, 50, 5, "CNPJ_CPF_DEST");
    h.addDBText("dbDestEndereco", 0, 33, 140, 5, "DEST_ENDERECO");
    h.addDBText("dbDestMunicipio", 0, 38, 80, 5, "MUNICIPIO_DEST");
    h.addDBText("dbDestUf", 80, 38, 20, 5, "UF_DEST");
    h.addDBText("dbPagamento", 0, 44, 80, 5, "PAGAMENTO");
    h.addDBText("dbTransportadora", 0, 50, 100, 5, "NOME_TRANSPORTADORA");
    h.addDBText("dbFrete", 100, 50, 40, 5, "FRETE");

    report::Band& d = Relatorio.detail();
    d.height = 5;
    // The columns touch each other and end at 190, like the footer, so widening one means moving
    // those after it.
    d.addDBText("dbProduto", 0, 0, 20, 5, "CODIGO_PRODUTO");
    d.addDBText("dbDescricao", 20, 0, 70, 5, "DESCRICAO");
    d.addDBText("dbNcm", 90, 0, 18, 5, "NCM");
    d.addDBText("dbCst", 108, 0, 18, 5, "CST_ICMS");
    d.addDBText("dbCfop", 126, 0, 10, 5, "CFOP");
    d.addDBText("dbQuantidade", 136, 0, 18, 5, "QUANTIDADE", "#,0.0000");
    d.addDBText("dbUnitario", 154, 0, 18, 5, "VALOR_UNITARIO", "#,0.00");
    d.addDBText("dbTotalItem", 172, 0, 18, 5, "VALOR_TOTAL_ITEM", "#,0.00");

    report::Band& f = g.footer;
    f.height = 22;
    // These totals are columns of the note, already complete on each row; summing them over the
    // items would multiply them.
    f.addDBText("dbBaseIcms", 0, 0, 45, 5, "BASE_ICMS", "'Base ICMS '#,0.00");
    f.addDBText("dbValorIcms", 45, 0, 45, 5, "VALOR_ICMS", "'ICMS '#,0.00");
    f.addDBText("dbProdutos", 90, 0, 50, 5, "VALOR_PRODUTOS", "'Produtos '#,0.00");
    f.addDBText("dbValorNota", 140, 0, 50, 5, "VALOR_NOTA", "'Total '#,0.00");
    f.addDBMemo("dbInformacoes", 0, 6, 190, 10, "INFORMACOES_COMPLEMENTARES");
    report::BandReport& fatura = f.addSubReport("srFatura");
    fatura.pipeline = &faturas;
    fatura.printIfEmpty = false;
    // The id comes from the main report, which is on the note whose footer is printing. Without
    // the reopening, a note would show the instalments read for another.
    fatura.beforePrint = [this](report::BandReport&) {
        Q_DanfeConferenciaFatura.close();
        Q_DanfeConferenciaFatura.paramByName("ID_NOTA_FISCAL").setValue(Relatorio.value("ID_NOTA_FISCAL"));
        Q_DanfeConferenciaFatura.open();
    };
    fatura.detail().height = 5;
    fatura.detail().addDBText("dbNdup", 0, 0, 40, 5, "NDUP");
    fatura.detail().addDBText("dbDvenc", 40, 0, 30, 5, "DVENC");
    fatura.detail().addDBText("dbVdup", 70, 0, 30, 5, "VDUP", "#,0.00");
}

TRelatorioConferencia::~TRelatorioConferencia() = default;

report::Document TRelatorioConferencia::gerar() {
    report::Band& h = Relatorio.group("grpNota").header;
    // A note gathered with cancelled ones is never printed as cancelled itself: the title follows each note.
    h.beforePrint = [this](report::Band& b) {
        // Both texts are written for each note because the labels are shared: setting them only
        // for "C" would leave "Cancelado" on the notes that follow. Other situations, such as
        // denied or processing, keep the conference title.
        const bool cancelado = Relatorio.value("SITUACAO").toString() == QLatin1String("C");
        b.element("lblPara").text = cancelado ? QStringLiteral(" ") : QStringLiteral("para");
        b.element("lblConferencia").text = cancelado ? QStringLiteral("Cancelado") : QStringLiteral("Conferência");
    };
    // Reopened on each call so that the report follows the ids now under key 5.
    Q_DanfeConferencia.close();
    Q_DanfeConferencia.open();
    return Relatorio.run();
}
