/*
 * Builds, as text, the SQL that reads printed notes of seven kinds for the NF-e: a header, an item
 * and, for some kinds, a referenced-note statement, plus fixed statements for remarks, titles and
 * parameters. For a header, tipo() picks a builder that fills a Tipo with SQL expressions and
 * joins, and montaCabecalho splices them into one common SELECT. Item rows come from montaItens,
 * which sets produto before impostosItem. Nothing here runs a statement; the ids of the wanted
 * notes must be in KORVA.CLAUSULA_IN under key 1 before a header is read. Fragments name fixed
 * aliases, so a builder must join what its expressions use.
 */
#include "edoc/records/nfe_consultas.h"

#include <QHash>
#include <stdexcept>

namespace nfe {

namespace {

// --- Value formats --------------------------------------------------------------------------------------

QString v2(const QString& e) { return "TO_CHAR(NVL(" + e + ", 0), 'FM999999999999990.00')"; }
// Four fixed decimals: 1.5 becomes '1.5000' and NULL '0.0000'. The point in this mask is always a
// point, unlike the G and D marks of br, which follow the numeric characters of the session.
QString v4(const QString& e) { return "TO_CHAR(NVL(" + e + ", 0), 'FM99999999990.0000')"; }
// Two decimals with five integer places, enough for a percentage: 12 becomes '12.00'. A number too
// wide for the mask comes out as # marks, so amounts go through v2 instead.
QString p2(const QString& e) { return "TO_CHAR(NVL(" + e + ", 0), 'FM99990.00')"; }
// NULL becomes one space, the same mark the statements put as a literal in columns that have no
// value for a kind.
QString bl(const QString& e) { return "NVL(" + e + ", ' ')"; }
// Brazilian grouping inside remark texts.
QString br(const QString& e) { return "TRIM(TO_CHAR(NVL(" + e + ", 0), '999G999G999D99'))"; }
// The last ten digits of a phone.
QString fone(const QString& e) {
    // Padding to eleven on the left and taking ten from position 2 drops the first digit of an
    // eleven-digit number and keeps a shorter one whole: '33331234' is padded with three blanks,
    // two of them survive the SUBSTR and REPLACE removes them. No digits at all gives one space.
    return "NVL(REPLACE(SUBSTR(LPAD(KORVA.SO_NUMERO(" + e + "), 11, ' '), 2, 10), ' ', ''), ' ')";
}
QString peso(const QString& e, const QString& exibe) {
    return "DECODE(NVL(" + exibe + ", 1), 0, ' ', TO_CHAR(ROUND(NVL(" + e +
           ", 0), NVL(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM99999999990.000'))";
}
// The breaks are removed without a space in their place, so two lines 'A' and 'B' become 'AB'.
QString semQuebras(const QString& e) { return "REPLACE(REPLACE(" + e + ", CHR(13), ''), CHR(10), '')"; }
// A remark part: the text followed by ". " only when it is not blank.
QString parte(const QString& e) { return "DECODE(TRIM(" + e + "), NULL, '', TRIM(" + e + ") || '. ')"; }
// LPAD sets the width, 14 when the company expression gives 1 and 11 otherwise. The expression
// must therefore agree with the sort of number passed in: LPAD also cuts a text longer than the
// width, keeping its left part.
QString doc(const QString& digits, const QString& company) {
    return "DECODE(" + company + ", 1, LPAD(" + digits + ", 14, '0'), LPAD(" + digits + ", 11, '0'))";
}

// --- Kinds ------------------------------------------------------------------------------------------------

// The addressee of a kind: one expression per text field.
struct Destino {
    // The members hold SQL expressions, not values. empresa has to yield exactly 1 for a company,
    // because the DECODEs compare it with 1. With estrangeiro left at "0" the test becomes (0 =
    // 1), so the addressee is treated as domestic throughout.
    QString nome, ie, empresa /* 1 company, 0 person */, documento, lgr, nro, bairro, cep, telefone, pais,
        estrangeiro = "0", cidadeExterior = "Exterior";
};

// The transporter: the table alias of the registered one and the freight type column.
struct Transporte {
    // In frete the value 'C' has two effects: modFrete becomes 0, and the company's own data
    // stands in for a transporter without CNPJ digits. With another value or NULL, modFrete is 1
    // and the addressee stands in.
    QString codigo, frete;
    bool substitui = true;  // a transporter without CNPJ digits is replaced by the addressee or the company
};

// Each member is pasted unquoted into the header statement. A member without a default that a
// builder forgets leaves a hole in the SQL, so a new kind has to set them all; a column with
// nothing to say gets the literal ' ' or NULL, not an empty member.
struct Tipo {
    // letraChave goes to the access key function and also chooses the tax sources: "S" reads the
    // outgoing tables and functions, and another letter, such as FE's "EG", the incoming ones. The
    // quotes inside finNFe belong to the SQL literal.
    QString tipo, tabela, chave, letraChave, tpNF, dataSaida, natOp, indPag, finNFe = "'1'";
    // Besides the joins its own expressions need, a kind must supply aliases T and PA here: the
    // header reads T.CEP and PA.CODIGO_BACEN for whichever kind is built.
    QString from;  // the joins after the note (aliases N, E, P, CIDE are given)
    QString where;
    Destino dest;
    bool cepDestObrigatorio = true;
    Transporte transp;
    QString placa, ufPlaca, qVol, esp, marca, pesoL, pesoB, exibePeso, vDesc, nLacre = "' '";
    // imCnae "E" selects the company's municipal registration and CNAE; another text makes both
    // columns blank.
    QString infAdFisco, infCpl, imCnae = "E";
    // Written without a leading comma; montaCabecalho adds the comma only when there is something
    // to append.
    QString extra;  // further columns
    QString orderBy = "N.NUMERO_NOTA";
};

// Gives the four ICMS totals under the same column names for each kind. The functions take the
// note key, and the outgoing and incoming sides have separate sets of them.
QString icmsTotais(const Tipo& t) {
    const QString k = "N." + t.chave;
    if (t.letraChave == "S")
        return v2("KORVA_FIS.BASE_ICMS(" + k + ")") + " vBC_ICMS, " + v2("KORVA_FIS.VALOR_ICMS(" + k + ")") +
               " vICMS, " + v2("KORVA_FIS.BASE_ICMS_SUBSTITUICAO(" + k + ")") + " vBCST_ICMS, " +
               v2("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO(" + k + ")") + " vST";
    // Among the incoming kinds only FE asks the database for substitution totals. For DS, ES and
    // EC the constant runs through v2 as well, so the columns read '0.00' and keep the usual
    // format.
    const QString st = t.tipo == "FE"
                           ? v2("KORVA_FIS.BASE_ICMS_SUBSTITUICAO_ENTR(" + k + ")") + " vBCST_ICMS, " +
                                 v2("KORVA_FIS.VALOR_ICMS_SUBSTITUICAO_ENTR(" + k + ")") + " vST"
                           : v2("0") + " vBCST_ICMS, " + v2("0") + " vST";
    return v2("KORVA_MAT.F_BASE_ICMS(" + k + ")") + " vBC_ICMS, " + v2("KORVA_MAT.F_VALOR_ICMS(" + k + ")") +
           " vICMS, " + st;
}

// Adds up one tax type over the note's tax rows: debited amounts for outgoing notes, credited ones
// for incoming. A note without such rows gives a NULL sum, which v2 turns into '0.00'.
QString tributos(const Tipo& t, int tipoImposto) {
    const bool saida = t.letraChave == "S";
    // The three-argument arg fills %1, %2 and both uses of %3 in one pass, so the later arg finds
    // %4 as the lowest marker left. For kind F and type 3 this sums TX.VALOR_DEBITADO from
    // KORVA_FIS.TRIBUTACAO_SAIDA where TX.TIPO_IMPOSTO = 3.
    return v2(QString("(SELECT SUM(TX.%1) FROM %2 TX WHERE TX.%3 = N.%3 AND TX.TIPO_IMPOSTO = %4)")
                  .arg(saida ? "VALOR_DEBITADO" : "VALOR_CREDITADO",
                       saida ? "KORVA_FIS.TRIBUTACAO_SAIDA" : "KORVA_MAT.TRIBUTACAO_ENTRADA", t.chave)
                  .arg(tipoImposto));
}

// Writes the six transporter columns. For each, the value comes from the registered transporter
// or, when that one has no CNPJ digits and the kind allows it, from the company or the addressee.
// One shared condition drives the six columns, so name, address and document describe the same
// party.
QString transportador(const Tipo& t) {
    const Destino& d = t.dest;
    // The test on the transporter's key keeps a note without any transporter out of the
    // substitution; that note takes the registered branch, where the outer join's NULLs become
    // blanks. Kinds that don't substitute get a condition that is never true.
    const QString sub = t.transp.substitui
                            ? "(T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND KORVA.SO_NUMERO(T.CGC) IS NULL)"
                            : "(1 = 0)";
    const QString empresa = "(NVL(" + t.transp.frete + ", 'F') = 'C')";
    // Takes the expressions in the order company, addressee, registered transporter. The
    // parentheses keep a concatenation in one piece inside the CASE.
    auto escolhe = [&](const QString& propria, const QString& doDestino, const QString& registrada) {
        return "CASE WHEN " + sub + " THEN CASE WHEN " + empresa + " THEN (" + propria + ") ELSE (" +
               doDestino + ") END ELSE (" + registrada + ") END";
    };
    // Tag and number travel in one column: 'X04|' goes before a 14-digit company number and 'X05|'
    // before an 11-digit personal one.
    const QString docEmp = "'X04|' || LPAD(KORVA.SO_NUMERO(E.CGC), 14, '0')";
    const QString docDest =
        "DECODE(" + d.empresa + ", 1, 'X04|', 'X05|') || " + doc("NVL(" + d.documento + ", '')", d.empresa);
    // A missing transporter still gets the tag, as 'X05| ' with a blank number. A NULL person type
    // counts as 'J', here and in the registration below, so the two columns agree.
    const QString docT =
        "CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NULL THEN 'X05| ' WHEN NVL(T.TIPO_PESSOA, 'J') = 'J' "
        "THEN 'X04|' || LPAD(KORVA.SO_NUMERO(T.CGC), 14, '0') ELSE 'X05|' || "
        "LPAD(KORVA.SO_NUMERO(T.CGC), 11, '0') END";
    // For a substituted or registered party that is a person, the state registration is left
    // blank. A street without a number ends in 'SN' for the company and the addressee, while the
    // registered transporter's address simply ends after the street.
    return escolhe("E.RAZAO_SOCIAL", d.nome, bl("T.RAZAO_SOCIAL")) + " xNome_TRANS, " +
           escolhe(bl("KORVA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, 'J')"),
                   "DECODE(" + d.empresa + ", 1, " + bl(d.ie) + ", ' ')",
                   "DECODE(NVL(T.TIPO_PESSOA, 'J'), 'J', " +
                       bl("KORVA.COMPLETAR_IE(T.INSCRICAO_ESTADUAL, CIDT.UF, 'J')") + ", ' ')") +
           " IE_TRANS, " +
           escolhe("E.ENDERECO || ' ' || NVL(E.NUMERO, 'SN')", d.lgr + " || ' ' || NVL(" + d.nro + ", 'SN')",
                   "NVL(TRIM(T.ENDERECO || ' ' || T.NUMERO), ' ')") +
           " xEnder_TRANS, " + escolhe("CIDE.UF", bl("CIDD.UF"), bl("CIDT.UF")) + " UF_TRANS, " +
           escolhe("INITCAP(CIDE.DESCRICAO)", bl("INITCAP(CIDD.DESCRICAO)"), bl("INITCAP(CIDT.DESCRICAO)")) +
           " xMun_TRANS, " + escolhe(docEmp, docDest, docT) + " CPF_CNPJ_TRANS";
}

// Writes the addressee columns from the kind's Destino, together with the city joined as CIDD and
// the country joined as PA. The expressions may themselves read CIDD, since that join belongs to
// the common part of the statement.
QString destinatario(const Tipo& t) {
    const Destino& d = t.dest;
    // A foreign addressee switches several columns together: the document goes blank, the city
    // code becomes 9999999, the city name is the kind's cidadeExterior, the state is 'EX' and the
    // country comes from PA, where a code of -1 counts as none. A domestic one takes the city from
    // CIDD and the fixed pair '1058' and 'BRASIL'.
    const QString ex = "(" + d.estrangeiro + " = 1)";
    return bl(d.nome) + " xNomedest, " + bl(d.ie) + " IEdest, ' ' ISUF, DECODE(" + d.empresa +
           ", 1, '02', '03') TAG_E02_03, CASE WHEN " + ex + " THEN ' ' ELSE " +
           doc("KORVA.SO_NUMERO(" + d.documento + ")", d.empresa) + " END CNPJdest, " + bl(d.lgr) +
           " xLgrdest, " + "NVL(" + d.nro + ", 'SN') nrodest, ' ' xCpldest, " + bl(d.bairro) +
           " xBairrodest, CASE WHEN " + ex +
           " THEN '9999999' ELSE TO_CHAR(CIDD.CODIGO_MUNICIPIO_IBGE) END cMundest, CASE WHEN " + ex +
           " THEN '" + d.cidadeExterior + "' ELSE INITCAP(CIDD.DESCRICAO) END xMundest, CASE WHEN " + ex +
           " THEN 'EX' ELSE CIDD.UF END UFdest, " + bl("REPLACE(" + d.cep + ", '-', '')") +
           " CEPdest, CASE WHEN " + ex +
           " THEN NVL(DECODE(PA.CODIGO_BACEN, -1, NULL, TO_CHAR(PA.CODIGO_BACEN)), ' ') ELSE '1058' END "
           "cPaisdest, CASE WHEN " +
           ex + " THEN NVL(UPPER(PA.NOME), ' ') ELSE 'BRASIL' END xPaisdest, " + fone(d.telefone) +
           " fonedest";
}

// Assembles the header SELECT of a kind. The text is built in the order of the SQL clauses: note
// and emitter, addressee, totals, transport, remarks, then the joins and the filter.
QString montaCabecalho(const Tipo& t) {
    const QString k = "N." + t.chave;
    // The function is expected to return the bare 44-character key. 'NFe' is put before it for the
    // id column, positions 36 to 43 give cNF and position 44 gives cDV, so a prefix inside the
    // function's result would shift both.
    const QString chave = "KORVA_MAT.CHAVE_ACESSO_NFE(" + k + ", '" + t.letraChave + "')";
    // CNAE depends on the municipal registration: without the latter both columns are blank, even
    // if the company has a CNAE.
    const QString im = t.imCnae == "E"
                           ? "NVL(E.INSCRICAO_MUNICIPAL, ' ') IM, DECODE(E.INSCRICAO_MUNICIPAL, NULL, "
                             "' ', NVL(E.CNAE, ' ')) CNAE"
                           : "' ' IM, ' ' CNAE";
    // The key column of the kind is returned as SEQUENCIAL_NOTA whatever its name in the table,
    // which is also the parameter name of the item and referenced-note statements. A series
    // without digits becomes '1', and the parameters P have defaults because their row may be
    // missing.
    QString s = "SELECT /*PRG #8110*/ " + k + " SEQUENCIAL_NOTA, N.CODIGO_EMPRESA, N.ID_NOTA_FISCAL,\n";
    s += "TRIM(P.VERSAO_XML_NFE) versao, 'NFe' || " + chave + " id, KORVA.CODIGO_UF_IBGE(E.UF) cUF, SUBSTR(" +
         chave + ", 36, 8) cNF, " + t.natOp + " natOp, " + t.indPag +
         " indPag, '55' mod, NVL(KORVA.SO_NUMERO(N.SERIE), "
         "'1') serie, N.NUMERO_NOTA nNF, TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD') dEmi, TO_CHAR(" +
         t.dataSaida + ", 'YYYY-MM-DD') dSaiEnt, '" + t.tpNF +
         "' tpNF, CIDE.CODIGO_MUNICIPIO_IBGE cMunFG, "
         "NVL(P.FORMATO_IMPRESSAO_DANFE, 1) tpImp, '1' tpEmis, SUBSTR(" +
         chave +
         ", 44, 1) cDV, "
         "NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) tpAmb, " +
         t.finNFe +
         " finNFe, '3' procEmi, "
         "TRIM(P.VERSAO_PROCESSO_EMISSAO_NFE) verProc,\n";
    // The emitter's own data come from E and its city CIDE for each kind. IEst and xCpl have no
    // source here and are always blank.
    s += "E.RAZAO_SOCIAL xNome, NVL(E.NOME_FANTASIA, ' ') xFant, "
         "NVL(KORVA.COMPLETAR_IE(E.INSCRICAO_ESTADUAL, E.UF, "
         "'J'), ' ') IE, ' ' IEst, " +
         im +
         ", LPAD(KORVA.SO_NUMERO(E.CGC), 14, '0') CNPJ, E.ENDERECO xLgr, "
         "NVL(E.NUMERO, 'SN') nro, ' ' xCpl, NVL(E.BAIRRO, ' ') xBairro, CIDE.CODIGO_MUNICIPIO_IBGE cMun, "
         "INITCAP(CIDE.DESCRICAO) xMun, CIDE.UF UF, REPLACE(E.CEP, '-', '') CEP, '1058' cPais, 'BRASIL' "
         "xPais, " +
         fone("E.TELEFONE") + " fone,\n";
    s += destinatario(t) + ",\n";
    // A freight parameter of 0 blanks vFrete, while NULL counts as 1 and shows the amount. Tax
    // types 3 and 4 feed vPIS and vCOFINS.
    s += icmsTotais(t) + ", " + v2("N.VALOR_PRODUTOS") +
         " vProd, DECODE(NVL(P.EXIBE_VALOR_FRETE_NFE, 1), 0, ' ', " + v2("N.VALOR_FRETE") +
         ") vFrete, ' ' vSeg, " + t.vDesc + " vDesc, ' ' vII, " + v2("N.VALOR_IPI") + " vIPI, " +
         tributos(t, 3) + " vPIS, " + tributos(t, 4) + " vCOFINS, " + v2("N.VALOR_DESPESAS") + " vOutro, " +
         v2("N.VALOR_TOTAL") + " vNF,\n";
    // The raw freight type is compared, so NULL, like any type but 'C', gives modFrete 1.
    s += "DECODE(" + t.transp.frete + ", 'C', 0, 1) modFrete, " + transportador(t) + ",\n";
    // Hyphens, blanks and points are stripped from the plate: 'ABC-1234' becomes 'ABC1234'. Kinds
    // without a plate pass the word NULL, which goes through the REPLACEs unchanged and ends as
    // one space.
    s += "NVL(REPLACE(REPLACE(REPLACE(" + t.placa + ", '-', ''), ' ', ''), '.', ''), ' ') placa, " +
         bl(t.ufPlaca) + " UF_placa, ' ' RNTC, " + t.qVol + " qVol, " + bl(t.esp) + " esp, " + bl(t.marca) +
         " marca, ' ' nVol, " + peso(t.pesoL, t.exibePeso) + " pesoL, " + peso(t.pesoB, t.exibePeso) +
         " pesoB, " + t.nLacre + " nLacre,\n";
    s += t.infAdFisco + " infAdFisco, " + t.infCpl + " infCpl" + (t.extra.isEmpty() ? "" : ", " + t.extra) +
         "\n";
    // Company, company postal code and company city are inner joins: when one is missing the note
    // yields no row at all. The parameters are an outer join, so an expression that reads P has to
    // cope with NULL.
    s += "FROM " + t.tabela +
         " N\nJOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
         "LEFT JOIN KORVA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
         "JOIN KORVA_FIN.CEP CEPE ON CEPE.CEP = E.CEP\nJOIN KORVA_FIN.CIDADE CIDE ON CIDE.ID_CIDADE = "
         "CEPE.CODIGO_CIDADE\n";
    // The kind's joins come after N, E, P and CIDE, which they may use, and before the addressee's
    // city, whose condition uses the aliases they bring in.
    s += t.from + "\n";
    // With the inner form, a note whose addressee postal code is not registered disappears from
    // the result. Kinds that must keep such a note set cepDestObrigatorio to false and receive
    // NULLs for the city.
    const QString j = t.cepDestObrigatorio ? "JOIN" : "LEFT JOIN";
    // The addressee's postal code expression stands in the join condition of CEPD. It may
    // therefore use only aliases joined earlier, never CIDD, although the registration expression
    // is free to read CIDD.
    s += j + " KORVA_FIN.CEP CEPD ON CEPD.CEP = " + t.dest.cep + "\n" + j +
         " KORVA_FIN.CIDADE CIDD ON CIDD.ID_CIDADE = CEPD.CODIGO_CIDADE\n";
    // Outer joins, because T itself may be missing and a registered transporter may lack a known
    // postal code; its city and state are then blank.
    s += "LEFT JOIN KORVA_FIN.CEP CEPT ON CEPT.CEP = T.CEP\n"
         "LEFT JOIN KORVA_FIN.CIDADE CIDT ON CIDT.ID_CIDADE = CEPT.CODIGO_CIDADE\n";
    // The notes are chosen through the list table rather than by a parameter, so one statement
    // covers a whole run. The kind's own condition is attached with AND, so one with an OR at its
    // top level would need parentheses.
    s += "WHERE " + k + " IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1)" +
         (t.where.isEmpty() ? "" : "\n  AND " + t.where) + "\nORDER BY " + t.orderBy;
    return s;
}

// Used as a filter by F and DE: a note that has no outgoing tax rows yet gives no header row. A
// has no such filter.
const QString kTemTributosSaida =
    "EXISTS (SELECT 1 FROM KORVA_FIS.TRIBUTACAO_SAIDA TS WHERE TS.SEQUENCIAL_NOTA_SAIDA = "
    "N.SEQUENCIAL_NOTA_SAIDA)";
// The incoming counterpart, used by DS only; FE, ES and EC return the note even without tax rows.
const QString kTemTributosEntrada =
    "EXISTS (SELECT 1 FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE WHERE "
    "TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";

// The customer, or, for a company whose activity is "AGRI" and a note that names an agricultural property
// (alias PAG), that property's registration (as a company), address, postal code and phone with the
// customer's name, document and person type.
Destino destinoCliente() {
    // Both conditions must hold. A NULL activity makes the comparison unknown, so the CASE falls
    // through to the customer.
    const QString agri = "(E.RAMO_ATIVIDADE = 'AGRI' AND PAG.ID_PROPRIEDADE_AGRICOLA IS NOT NULL)";
    // The same condition guards each replaced field, so registration, address, postal code and
    // phone switch together and are not mixed between property and customer.
    auto ou = [&](const QString& propriedade, const QString& cliente) {
        return "(CASE WHEN " + agri + " THEN " + propriedade + " ELSE " + cliente + " END)";
    };
    Destino d;
    d.nome = "C.NOME";
    // The property's registration is completed for the state of CIDD. That is the property's own
    // state, because the postal code below switches on the same condition and CIDD is found
    // through it; changing one without the other would mix states.
    d.ie = ou("KORVA.COMPLETAR_IE(PAG.INSCRICAO_ESTADUAL, CIDD.UF, 'J')",
              "KORVA.COMPLETAR_IE(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA)");
    d.empresa = "DECODE(C.TIPO_PESSOA, 'J', 1, 0)";
    d.documento = "C.CGC";
    d.lgr = ou("PAG.ENDERECO", "C.ENDERECO");
    // For an agricultural property the number and district are fixed texts, 'SN' and 'Sem bairro'.
    d.nro = ou("'SN'", "C.NUMERO");
    d.bairro = ou("'Sem bairro'", "C.BAIRRO");
    d.cep = ou("PAG.CEP", "C.CEP");
    d.telefone = ou("PAG.TELEFONE", "C.TELEFONE");
    // A customer of person type 'E' is foreign. Being neither 'J' nor domestic it counts as a
    // person for the tag, and its document is blanked in destinatario.
    d.estrangeiro = "DECODE(C.TIPO_PESSOA, 'E', 1, 0)";
    return d;
}

const QString kJoinPropriedadeAgricola =
    "LEFT JOIN KORVA_AGR.PROPRIEDADE_AGRICOLA PAG ON PAG.ID_PROPRIEDADE_AGRICOLA = "
    "N.ID_PROPRIEDADE_AGRICOLA";

// A supplier entity, with the registration, address and postal code of the note's rural property when
// the note has one.
Destino destinoEntidade() {
    // Unlike destinoCliente, the fallback works field by field: a property with a street but no
    // number gives its own street with the entity's number. Needs the aliases PR, ENT and ENT_UF
    // in the kind's joins.
    Destino d;
    d.nome = "SUBSTR(ENT.NOME, 1, 60)";
    // The producer registration is completed as type 'P' for the state of the addressee's city, or
    // for the state of the entity's own postal code when that city was not found. Only when this
    // gives NULL is the entity's ordinary registration used, under its own person type.
    d.ie =
        "NVL(KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIDD.UF, ENT_UF.UF), 'P'), "
        "KORVA.COMPLETAR_IE(ENT.INSCRICAO_ESTADUAL, CIDD.UF, ENT.TIPO_PESSOA))";
    d.empresa = "DECODE(ENT.TIPO_PESSOA, 'J', 1, 0)";
    d.documento = "ENT.CGC";
    d.lgr = "NVL(PR.ENDERECO, ENT.ENDERECO)";
    d.nro = "NVL(PR.NUMERO, ENT.NUMERO)";
    d.bairro = "NVL(PR.BAIRRO, ENT.BAIRRO)";
    d.cep = "NVL(PR.CEP, ENT.CEP)";
    // For the phone the order is reversed: the entity's comes first and the property's is the
    // fallback.
    d.telefone = "NVL(ENT.TELEFONE, PR.TELEFONE)";
    return d;
}

// Finds the entity's own city, independently of CIDD, which may belong to the rural property.
// destinoEntidade reads ENT_UF, so a kind that uses that addressee has to include this join or
// override the registration.
const QString kJoinEntidadeUf =
    "LEFT JOIN KORVA_FIN.CEP ENT_CEP ON ENT_CEP.CEP = ENT.CEP\n"
    "LEFT JOIN KORVA_FIN.CIDADE ENT_UF ON ENT_UF.ID_CIDADE = ENT_CEP.CODIGO_CIDADE";

// Sets what the outgoing kinds F, A and DE have in common. It must be called before a builder's
// own assignments, since some of them, such as the discount of A, replace a value given here.
void notaSaidaComum(Tipo& t) {
    t.tabela = "KORVA_MAT.NOTA_SAIDA";
    t.chave = "SEQUENCIAL_NOTA_SAIDA";
    t.letraChave = "S";
    t.tpNF = "1";
    t.dataSaida = "N.DATA_SAIDA";
    t.exibePeso = "P.EXIBE_PESO_NFE_SAIDA";
    // Line breaks go first, then the text is cut to 255 characters and trimmed, so the breaks
    // don't use up part of the limit. NULL or blank remarks become one space.
    t.infAdFisco = "NVL(TRIM(SUBSTR(" + semQuebras("N.OBSERVACOES") + ", 1, 255)), ' ')";
    t.vDesc = v2("N.VALOR_DESCONTO");
}

// The counterpart for incoming notes, called first for the same reason: FE replaces the key
// letter, the operation text and the payment indicator, and ES and EC replace the fiscal remark.
void notaEntradaComum(Tipo& t) {
    t.tabela = "KORVA_MAT.NOTA_ENTRADA";
    t.chave = "SEQUENCIAL_NOTA_ENTRADA";
    t.letraChave = "E";
    t.tpNF = "0";
    t.dataSaida = "N.DATA_ENTRADA";
    t.exibePeso = "P.EXIBE_PESO_NFE_ENTRADA";
    t.infAdFisco = "NVL(TRIM(SUBSTR(" + semQuebras("N.OBSERVACOES") + ", 1, 255)), ' ')";
    t.vDesc = v2("N.VALOR_DESCONTO");
    // The operation text is cut to 60 characters, as in the outgoing kinds.
    t.natOp = "SUBSTR(KORVA_MAT.CONCATENA_CFOP_ENTRADA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 60)";
    t.indPag = "'0'";
}

// Invoiced notes, tied to a ROMANEIO and usually to an order. This kind alone brings a delivery
// address, in the extra columns.
Tipo tipoF() {
    Tipo t;
    t.tipo = "F";
    notaSaidaComum(t);
    t.natOp = "SUBSTR(KORVA_VEN.CONCATENA_CFOP_SAIDA(N.SEQUENCIAL_NOTA_SAIDA), 1, 60)";
    // The indicator is the type of the order's payment condition; a note without an order or a
    // condition gets 0.
    t.indPag = "NVL(CP.TIPO, 0)";
    // The order is optional, but the ROMANEIO, the category and the customer are not: a note
    // lacking one of them gives no row. The category comes from the order first and from the note
    // itself otherwise, so a note without an order still passes when it names one.
    t.from =
        "JOIN KORVA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        "LEFT JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "JOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, N.SEQUENCIAL_CATEGORIA)\n"
        "LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.CODIGO_CONDICAO_PAGAMENTO = "
        "PE.CODIGO_CONDICAO_PAGAMENTO\n"
        "LEFT JOIN KORVA_VEN.LOCAL_ENTREGA LE ON LE.SEQUENCIAL_LOCAL_ENTREGA = PE.SEQUENCIAL_LOCAL_ENTREGA\n"
        "LEFT JOIN KORVA_FIN.CEP CEPL ON CEPL.CEP = LE.CEP\n"
        "LEFT JOIN KORVA_FIN.CIDADE CIDL ON CIDL.ID_CIDADE = CEPL.CODIGO_CIDADE\n"
        "JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n" +
        kJoinPropriedadeAgricola +
        "\nLEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = C.CODIGO_PAIS\n"
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.CODIGO_TRANSPORTADORA";
    // When the company's environment value is 1, notes whose category is marked
    // GERA_DOC_SEM_VALIDADE_FISCAL are left out. In another environment they pass, and a company
    // without the parameter counts as 2, so they pass there too.
    t.where = kTemTributosSaida +
              "\n  AND NOT (NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) = 1 AND "
              "NVL(CAT.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 1)";
    t.dest = destinoCliente();
    // A customer whose postal code is not in the table, which may happen with one abroad, must not
    // make the note vanish.
    t.cepDestObrigatorio = false;
    t.transp = {"N.CODIGO_TRANSPORTADORA", "N.TIPO_FRETE"};
    t.placa = "R.PLACA_VEICULO";
    t.ufPlaca = "R.UF_PLACA";
    t.qVol = v4("N.QUANTIDADE_VOLUMES");
    t.esp = "N.ESPECIE_VOLUMES";
    t.marca = "N.MARCA_VOLUMES";
    t.pesoL = "N.PESO_LIQUIDO";
    t.pesoB = "N.PESO_BRUTO";
    t.nLacre = bl("R.NUMERO_LACRE");
    // Shared by the two freight remarks, so neither is written for a zero or NULL freight.
    const QString frete = "NVL(N.VALOR_FRETE, 0) > 0";
    // The remark is a chain of optional parts, each carrying its own label and '. '. A part whose
    // condition fails is NULL and has to count as nothing in the concatenation. The freight ICMS
    // is computed on the spot: 200.00 at 12 percent prints 24,00. A SUFRAMA registration is still
    // named when it expires on the day of issue. Line breaks are removed from the finished text.
    t.infCpl =
        "NVL(" +
        semQuebras(
            "(CASE WHEN C.TIPO_PESSOA = 'E' THEN 'País destino: ' || PA.NOME || '. ' END) || "
            "'Romaneio: ' || N.SEQUENCIAL_ROMANEIO || '. ' || "
            "(CASE WHEN PE.NUMERO_PEDIDO IS NOT NULL THEN 'Nro pedido: ' || PE.NUMERO_PEDIDO || '. ' END) || "
            "(CASE WHEN PE.ORDEM_CARREGAMENTO IS NOT NULL THEN 'Seq.: ' || PE.ORDEM_CARREGAMENTO || '. ' "
            "END) || "
            "(CASE WHEN R.NOME_MOTORISTA IS NOT NULL THEN 'Motorista: ' || R.NOME_MOTORISTA || '. ' END) || "
            "(CASE WHEN " +
            frete + " AND P.EXIBE_VALOR_FRETE_NFE = 1 THEN 'Valor frete: ' || " + br("N.VALOR_FRETE") +
            " || '. ' END) || (CASE WHEN " + frete +
            " AND P.IMPRIME_ICMS_FRETE_NOTA = 1 THEN ' Base Cálculo Frete: ' || " + br("N.VALOR_FRETE") +
            " || ' Valor ICMS frete: ' || " + br("N.VALOR_FRETE * N.ALIQUOTA_FRETE / 100") +
            " || ' Aliq.: ' || " + p2("N.ALIQUOTA_FRETE") +
            " || '. ' END) || "
            "(CASE WHEN R.NUMERO_LACRE IS NOT NULL THEN 'Nro lacre: ' || R.NUMERO_LACRE || '. ' END) || " +
            parte("N.OBSERVACOES_CORPO") +
            " || (CASE WHEN CAT.VALIDA_SUFRAMA = 1 AND C.SUFRAMA IS NOT NULL AND "
            "C.VALIDADE_SUFRAMA >= TRUNC(N.DATA_EMISSAO) THEN 'Cadastro SUFRAMA nro: ' || C.SUFRAMA || ' "
            "Validade: ' || "
            "TO_CHAR(C.VALIDADE_SUFRAMA, 'DD/MM/YYYY') || '. ' END) || (CASE WHEN P.UTILIZA_SELO_FISCAL = 1 "
            "AND N.SELO_FISCAL IS NOT NULL "
            "THEN 'Esta NF-e acompanha selo fiscal nro. ' || N.SELO_FISCAL || '. ' END) || " +
            parte("N.OBSERVACOES_ADICIONAIS")) +
        ", ' ')";
    // The delivery address comes from LE and its city. Without a delivery place the key column
    // holds one space, which tells the two cases apart; nroentr then still reads 'SN', so it can't
    // be used for that test.
    t.extra =
        "E.NUMERO_SIF, NVL(TO_CHAR(PE.SEQUENCIAL_LOCAL_ENTREGA), ' ') SEQUENCIAL_LOCAL_ENTREGA, "
        "N.SEQUENCIAL_ROMANEIO, "
        "LPAD(KORVA.SO_NUMERO(LE.CGC), 14, '0') CNPJentr, " +
        bl("LE.ENDERECO") +
        " xLgrentr, NVL(LE.NUMERO, "
        "'SN') nroentr, " +
        bl("LE.COMPLEMENTO") + " xCplentr, " + bl("LE.BAIRRO") +
        " xBairroentr, "
        "CIDL.CODIGO_MUNICIPIO_IBGE cMunentr, INITCAP(CIDL.DESCRICAO) xMunentr, CIDL.UF UFentr";
    return t;
}

// Notes for either a customer or a supplier. The joins are outer and there is no kind filter, so
// the common joins alone decide whether a note appears.
Tipo tipoA() {
    Tipo t;
    t.tipo = "A";
    notaSaidaComum(t);
    t.natOp = "SUBSTR(KORVA_VEN.CONCATENA_CFOP_SAIDA(N.SEQUENCIAL_NOTA_SAIDA), 1, 60)";
    t.indPag = "NVL(CP.TIPO, 0)";
    // A category marked as complement makes the purpose '2'. The same mark drives the first half
    // of the referenced-note statement of this kind.
    t.finNFe = "DECODE(CAT.NOTA_COMPLEMENTO, 1, '2', '1')";
    // ENT is the customer's entity or, without one, the supplier's, so one alias serves both sorts
    // of note. The country hangs on the customer only.
    t.from =
        "LEFT JOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
        "N.SEQUENCIAL_CATEGORIA\n"
        "LEFT JOIN KORVA_VEN.CONDICAO_PAGAMENTO CP ON CP.CODIGO_CONDICAO_PAGAMENTO = "
        "N.CODIGO_CONDICAO_PAGAMENTO\n"
        "LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "LEFT JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NVL(C.ID_ENTIDADE, FO.ID_ENTIDADE)\n"
        "LEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n" +
        kJoinPropriedadeAgricola +
        "\nLEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = C.CODIGO_PAIS\n"
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.CODIGO_TRANSPORTADORA";
    // The note's livestock property with its producer registration; else, for an agricultural company, the
    // agricultural property the note names (as on invoiced notes); else the customer or the supplier's
    // entity.
    const QString pecuaria = "(PR.ID_PROPRIEDADE_RURAL IS NOT NULL)";
    // Tested after the livestock property, so a note that names both sorts of property takes the
    // livestock one.
    const QString agri = "(E.RAMO_ATIVIDADE = 'AGRI' AND PAG.ID_PROPRIEDADE_AGRICOLA IS NOT NULL)";
    // Three alternatives in fixed priority: livestock property, agricultural property, registered
    // party. All fields that depend on the property go through this one function and so choose the
    // same source.
    auto ou = [&](const QString& rural, const QString& agricola, const QString& cadastro) {
        return "(CASE WHEN " + pecuaria + " THEN " + rural + " WHEN " + agri + " THEN " + agricola +
               " ELSE " + cadastro + " END)";
    };
    Destino d;
    d.nome = "NVL(C.NOME, ENT.NOME)";
    // The three sources are completed differently: the livestock one as 'P', the agricultural one
    // as 'J', and the registered party under its own person type. CIDD follows the postal code
    // chosen below.
    d.ie = ou("KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, CIDD.UF, 'P')",
              "KORVA.COMPLETAR_IE(PAG.INSCRICAO_ESTADUAL, CIDD.UF, 'J')",
              "KORVA.COMPLETAR_IE(NVL(C.INSCRICAO_ESTADUAL, ENT.INSCRICAO_ESTADUAL), CIDD.UF, "
              "NVL(C.TIPO_PESSOA, ENT.TIPO_PESSOA))");
    d.empresa = "DECODE(NVL(C.TIPO_PESSOA, ENT.TIPO_PESSOA), 'J', 1, 0)";
    // The customer's document wins, then the supplier's, then the entity's.
    d.documento = "NVL(C.CGC, NVL(FO.CPF_CNPJ, ENT.CGC))";
    const QString lgr = "NVL(C.ENDERECO, ENT.ENDERECO)", nro = "NVL(C.NUMERO, ENT.NUMERO)",
                  bairro = "NVL(C.BAIRRO, ENT.BAIRRO)", cep = "NVL(C.CEP, ENT.CEP)",
                  telefone = "NVL(C.TELEFONE, ENT.TELEFONE)";
    // A livestock property with an empty field borrows the registered party's value for that
    // field. An agricultural one doesn't: its missing street stays NULL and prints as a blank.
    d.lgr = ou("NVL(PR.ENDERECO, " + lgr + ")", "PAG.ENDERECO", lgr);
    d.nro = ou("NVL(PR.NUMERO, " + nro + ")", "'SN'", nro);
    d.bairro = ou("NVL(PR.BAIRRO, " + bairro + ")", "'Sem bairro'", bairro);
    d.cep = ou("NVL(PR.CEP, " + cep + ")", "PAG.CEP", cep);
    d.telefone = ou("NVL(PR.TELEFONE, " + telefone + ")", "PAG.TELEFONE", telefone);
    t.dest = d;
    t.transp = {"N.CODIGO_TRANSPORTADORA", "N.TIPO_FRETE"};
    t.placa = "N.PLACA_VEICULO";
    t.ufPlaca = "N.UF_PLACA";
    t.qVol = v4("N.QUANTIDADE_VOLUMES");
    t.esp = "N.ESPECIE_VOLUMES";
    t.marca = "N.MARCA_VOLUMES";
    t.pesoL = "N.PESO_LIQUIDO";
    t.pesoB = "N.PESO_BRUTO";
    // Replaces the note's own discount column set by notaSaidaComum with the sum of the discount
    // rows; no rows give '0.00'.
    t.vDesc =
        v2("(SELECT SUM(DS.VALOR) FROM KORVA_MAT.NOTA_SAIDA_DESCONTO DS WHERE DS.SEQUENCIAL_NOTA_SAIDA = "
           "N.SEQUENCIAL_NOTA_SAIDA)");
    // Tabs are removed as well as line breaks, which the other kinds don't do. A text left NULL
    // becomes one space.
    t.infCpl =
        "NVL(REPLACE(" +
        semQuebras(
            "(CASE WHEN NVL(N.VALOR_FRETE, 0) > 0 AND P.EXIBE_VALOR_FRETE_NFE = 1 THEN 'Vlr frete: ' || " +
            br("N.VALOR_FRETE") + " || '. ' END) || " + parte("N.OBSERVACOES_CORPO") + " || " +
            parte("N.OBSERVACOES_ADICIONAIS")) +
        ", CHR(9), ''), ' ')";
    return t;
}

// Transporter, freight type, volumes and weights from the return data (alias `a`) of a return note.
void dadosDevolucao(Tipo& t, const QString& a) {
    // substitui keeps its default of true. Plate, plate state and marking are not set here, so the
    // caller has to fill them.
    t.transp = {a + ".CODIGO_TRANSPORTADORA", a + ".TIPO_FRETE"};
    t.qVol = v4(a + ".QUANTIDADE_VOLUMES");
    t.esp = a + ".ESPECIE_VOLUMES";
    t.pesoL = a + ".PESO_LIQUIDO";
    t.pesoB = a + ".PESO_BRUTO";
}

// Return notes to a supplier. Note and tax values come from NOTA_SAIDA, while transporter, plate,
// volumes and weights come from the return record ND.
Tipo tipoDE() {
    Tipo t;
    t.tipo = "DE";
    notaSaidaComum(t);
    t.natOp = "SUBSTR(KORVA_VEN.CONCATENA_CFOP_SAIDA(N.SEQUENCIAL_NOTA_SAIDA), 1, 60)";
    t.indPag = "'0'";
    // ND, the supplier and its entity are inner joins, so an outgoing note without return data
    // never gets a header under this kind. The transporter is the one on the return record.
    t.from =
        "JOIN KORVA_MAT.NOTA_DEVOLUCAO ND ON ND.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FO.ID_ENTIDADE\n" +
        kJoinEntidadeUf +
        "\nLEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n" +
        kJoinPropriedadeAgricola +
        "\nLEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = ENT.CODIGO_PAIS\n"
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = ND.CODIGO_TRANSPORTADORA";
    t.where = kTemTributosSaida;
    // Registration, address and postal code of the note's livestock property, else of its agricultural
    // property (completed as a company's, without a number of its own), else the supplier's.
    Destino d = destinoEntidade();
    // Takes the name whole, where destinoEntidade cuts it to 60 characters.
    d.nome = "ENT.NOME";
    // Tries three registrations in turn and takes the first that is not NULL: the livestock
    // producer's, the agricultural property's, the supplier's.
    d.ie =
        "NVL(KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, NVL(CIDD.UF, ENT_UF.UF), 'P'), "
        "NVL(KORVA.COMPLETAR_IE(PAG.INSCRICAO_ESTADUAL, CIDD.UF, 'J'), "
        "KORVA.COMPLETAR_IE(ENT.INSCRICAO_ESTADUAL, CIDD.UF, ENT.TIPO_PESSOA)))";
    d.lgr = "NVL(PR.ENDERECO, NVL(PAG.ENDERECO, ENT.ENDERECO))";
    // When only the agricultural property is present the number is deliberately NULL, which
    // destinatario prints as 'SN'; otherwise the supplier's number would be attached to the
    // property's street.
    d.nro =
        "CASE WHEN PR.ID_PROPRIEDADE_RURAL IS NULL AND PAG.ID_PROPRIEDADE_AGRICOLA IS NOT NULL THEN NULL "
        "ELSE NVL(PR.NUMERO, ENT.NUMERO) END";
    d.cep = "NVL(PR.CEP, NVL(PAG.CEP, ENT.CEP))";
    // An agricultural property has its COMPLEMENTO used as district, and the last resort is '-';
    // the supplier's own district is not consulted.
    d.bairro = "NVL(PR.BAIRRO, NVL(PAG.COMPLEMENTO, '-'))";
    t.dest = d;
    dadosDevolucao(t, "ND");
    t.placa = "ND.PLACA_VEICULO";
    t.ufPlaca = "ND.UF_PLACA";
    t.marca = "' '";
    t.infCpl = "TRIM(N.OBSERVACOES_CORPO) || '. ' || TRIM(N.OBSERVACOES_ADICIONAIS) || '.'";
    return t;
}

// Customer returns, stored as incoming notes with their transport data in DV. The transporter is
// an inner join here, so a return without one gives no row, and a customer with an unknown postal
// code is dropped too.
Tipo tipoDS() {
    Tipo t;
    t.tipo = "DS";
    notaEntradaComum(t);
    t.from =
        "JOIN KORVA_VEN.DEVOLUCAO_CLIENTE DV ON DV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA\n"
        "JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = DV.CODIGO_TRANSPORTADORA\n"
        "JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n" +
        kJoinPropriedadeAgricola + "\nLEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = C.CODIGO_PAIS";
    t.where = kTemTributosEntrada;
    t.dest = destinoCliente();
    dadosDevolucao(t, "DV");
    // The word NULL, not an empty string: it is pasted into the statement as an SQL value, and the
    // header's NVL turns it into a blank.
    t.placa = "NULL";
    t.ufPlaca = "NULL";
    t.marca = "NULL";
    t.infCpl = "NVL(TRIM(N.OBSERVACOES_ADICIONAIS), ' ')";
    return t;
}

// Cattle purchase notes, with or without a settlement (AN, AC). Many values are read by subqueries
// over the purchase order, so that its several receipts, weighings or producer notes don't
// multiply the header row.
Tipo tipoFE() {
    Tipo t;
    t.tipo = "FE";
    notaEntradaComum(t);
    // Changes only the letter handed to the access key function. Since it isn't "S", the tax
    // columns still read the incoming tables.
    t.letraChave = "EG";
    t.imCnae = "";
    // A note with several operations prints just one: MAX takes the highest code and description
    // as text, so the subquery can return no more than one value. Unlike the other kinds, the text
    // is not cut to 60.
    t.natOp =
        "(SELECT MAX(TE.CODIGO_NATUREZA_OPERACAO || ' ' || NO.DESCRICAO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA "
        "TE "
        "LEFT JOIN KORVA_MAT.NATUREZA_OPERACAO NO ON NO.CODIGO_NATUREZA_OPERACAO = "
        "TE.CODIGO_NATUREZA_OPERACAO "
        "WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
    // Payment indicator: the settlement's payment forms (0 days cash, more term, none 2) when the note is
    // settled, else the days of its payment condition; 2 when the receipts disagree on the transporter.
    const QString receipts =
        "(SELECT COUNT(DISTINCT NVL(RG.CODIGO_TRANSPORTADORA, -1)) FROM KORVA_PEC.RECEBIMENTO_GADO "
        "RG WHERE RG.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO)";
    // For a settled note, forms of 0 and 30 days add up to 30 and give 1, while 0 and 0 give 0. A
    // NULL number of days counts as 0. An order without any receipt has a count of 0, which is
    // also not 1, and so gives 2.
    t.indPag =
        "CASE WHEN AN.ID_ACERTO IS NOT NULL AND " + receipts +
        " <> 1 THEN 2 "
        "WHEN AN.ID_ACERTO IS NOT NULL THEN (SELECT CASE WHEN COUNT(*) = 0 THEN 2 WHEN SUM(NVL(FP.DIAS, 0)) "
        "= 0 "
        "THEN 0 ELSE 1 END FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF LEFT JOIN KORVA_MAT.FORMA_PAGAMENTO FP "
        "ON "
        "FP.CODIGO_FORMA_PAGAMENTO = AF.CODIGO_FORMA_PAGAMENTO WHERE AF.ID_ACERTO = AN.ID_ACERTO) "
        "ELSE (SELECT CASE WHEN COUNT(*) = 0 THEN 2 WHEN MAX(NVL(PC.DIAS, 0)) = 0 THEN 0 ELSE 1 END FROM "
        "KORVA_VEN.PARCELA_CONDICAO PC WHERE PC.CODIGO_CONDICAO_PAGAMENTO = N.CODIGO_CONDICAO_PAGAMENTO) END";
    // On a settled note the transporter is taken from the receipts, and only if they name a single
    // one. Receipts without a transporter count as -1, so one with and one without make two and
    // leave T empty, as does a set that names none. An unsettled note uses its own transporter.
    t.from =
        "JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FO.ID_ENTIDADE\n" +
        kJoinEntidadeUf +
        "\nLEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
        "LEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = ENT.CODIGO_PAIS\n"
        "LEFT JOIN KORVA_PEC.ACERTO_NOTA_FISCAL AN ON AN.SEQUENCIAL_NOTA_ENTRADA = "
        "N.SEQUENCIAL_NOTA_ENTRADA\n"
        "LEFT JOIN KORVA_PEC.ACERTO AC ON AC.ID_ACERTO = AN.ID_ACERTO\n"
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = CASE WHEN AN.ID_ACERTO IS "
        "NULL THEN "
        "N.CODIGO_TRANSPORTADORA WHEN " +
        receipts +
        " = 1 THEN (SELECT MAX(RG.CODIGO_TRANSPORTADORA) FROM "
        "KORVA_PEC.RECEBIMENTO_GADO RG WHERE RG.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO) END";
    Destino d = destinoEntidade();
    d.nome = "ENT.NOME";
    // A supplier flagged POSSUI_CNPJ counts as a company even when its entity is a person, which
    // moves the document to 14 digits and tag '02'.
    d.empresa = "CASE WHEN FO.POSSUI_CNPJ = 1 OR ENT.TIPO_PESSOA = 'J' THEN 1 ELSE 0 END";
    // The property's CNPJ is used only together with that flag; otherwise the supplier's document,
    // then the entity's.
    d.documento =
        "CASE WHEN FO.POSSUI_CNPJ = 1 AND PR.CNPJ IS NOT NULL THEN PR.CNPJ ELSE NVL(FO.CPF_CNPJ, ENT.CGC) "
        "END";
    // Foreign is decided by the state written on the note, not by the person type as for
    // customers.
    d.estrangeiro = "DECODE(N.UF, 'EX', 1, 0)";
    d.cidadeExterior = "EXTERIOR";
    d.telefone = "NVL(ENT.TELEFONE, PR.TELEFONE)";
    t.dest = d;
    // Keeps the note when the supplier's postal code has no match, as with a foreign supplier.
    t.cepDestObrigatorio = false;
    // The false turns substitution off: a transporter without CNPJ digits keeps its own name and
    // address here.
    t.transp = {"N.CODIGO_TRANSPORTADORA", "N.TIPO_FRETE", false};
    // The shared tail of the subqueries on the order's weighings. It ends inside the WHERE, so a
    // further condition can be added with AND.
    const QString pesagem =
        "FROM KORVA_PEC.PESAGEM_GADO PG WHERE PG.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO";
    // Plate and its state both from the order's first weighing with a truck plate, never mixed.
    const QString primeiraPesagem =
        " AND PG.ID_PESAGEM_GADO = (SELECT MIN(P1.ID_PESAGEM_GADO) FROM KORVA_PEC.PESAGEM_GADO P1"
        " WHERE P1.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO AND P1.PLACA_CAMINHAO IS NOT NULL)";
    t.placa = "NVL((SELECT PG.PLACA_CAMINHAO " + pesagem + primeiraPesagem + "), N.PLACA_VEICULO)";
    t.ufPlaca = "NVL((SELECT PG.UF_PLACA " + pesagem + primeiraPesagem + "), N.UF_PLACA)";
    // Volumes are heads of cattle: the sum of the species lines or, when there are none, of the
    // description lines.
    t.qVol = v4(
        "NVL((SELECT SUM(NE.QUANTIDADE_CABECAS) FROM KORVA_PEC.NOTA_ENTRADA_ESPECIE NE WHERE "
        "NE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA), (SELECT SUM(ND.QUANTIDADE) FROM "
        "KORVA_PEC.NOTA_ENTRADA_DESCRICAO ND WHERE ND.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA))");
    t.esp =
        "(SELECT MAX(ES.GRUPO_ESPECIE) FROM KORVA_PEC.NOTA_ENTRADA_ESPECIE NE JOIN KORVA_PEC.ESPECIE ES ON "
        "ES.ID_ESPECIE = NE.ID_ESPECIE WHERE NE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
    t.marca = "' '";
    // Weights add up all weighings of the order, unlike the plate, which belongs to a single one.
    // The note's own weight is used only when the sum is NULL.
    t.pesoL = "NVL((SELECT SUM(PG.PESO_LIQUIDO) " + pesagem + "), N.PESO_LIQUIDO)";
    t.pesoB = "NVL((SELECT SUM(PG.PESO_BRUTO) " + pesagem + "), N.PESO_BRUTO)";
    // Credited amount of one tax type of the note; types 5, 6 and 11 feed the remarks labelled
    // IRRF, INSS and CSLL.
    auto credito = [](int tipo) {
        return QString(
                   "(SELECT SUM(TE.VALOR_CREDITADO) FROM KORVA_MAT.TRIBUTACAO_ENTRADA TE WHERE "
                   "TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND TE.TIPO_IMPOSTO = %1)")
            .arg(tipo);
    };
    // Writes label, amount and '. ' only for a positive amount, so zero or NULL leaves no empty
    // label in the remark.
    auto positivo = [](const QString& rotulo, const QString& valor) {
        return "(CASE WHEN NVL(" + valor + ", 0) > 0 THEN '" + rotulo + "' || " + br(valor) + " || '. ' END)";
    };
    // The order's slaughter lots that a settlement took: producer notes are named only when there is one, and
    // a single such lot that is not integral was a partial entry.
    const QString lotesAcertados =
        "FROM KORVA_PEC.LOTE_ABATE LA JOIN KORVA_PEC.ACERTO_LOTE AL ON AL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE "
        "WHERE LA.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO";
    // The producer notes of the order are condensed to a range: 101 alone prints 'NFP n. 101', 101
    // and 102 print '101 e 102', and 101 to 103 print '101 a 103', followed by the latest issue
    // date. The HAVING makes the subquery return no row, and so no text, when none matches. A NULL
    // property matches only a NULL property, through the -1 on both sides.
    t.infCpl =
        "NVL(" + positivo("Desconto: ", "N.VALOR_DESCONTO") +
        " || "
        "(CASE WHEN FO.DESTACA_FUNRURAL = 1 AND NVL(AC.VALOR_FUNRURAL, 0) > 0 THEN (SELECT "
        "PP.DESCRICAO_FUNRURAL "
        "|| ' ' || TO_CHAR(PP.ALIQUOTA_FUNRURAL_PF) || '% : ' || TO_CHAR(AC.VALOR_FUNRURAL) || '. ' FROM "
        "KORVA_PEC.PARAMETROS PP WHERE PP.CODIGO_EMPRESA = N.CODIGO_EMPRESA) END) || " +
        positivo("ICMS rec. na origem: ", "AC.VALOR_ICMS_ORIGEM") + " || " +
        positivo("Adiantamento: ", "AC.VALOR_ADIANTAMENTO") + " || " + positivo("IRRF: ", credito(5)) +
        " || " + positivo("INSS: ", credito(6)) + " || " + positivo("CSLL: ", credito(11)) + " || " +
        "(SELECT 'NFP n. ' || MIN(NP.NUMERO) || (CASE WHEN COUNT(*) = 2 THEN ' e ' || MAX(NP.NUMERO) WHEN "
        "COUNT(*) > 2 THEN ' a ' || MAX(NP.NUMERO) END) || ' de ' || TO_CHAR(MAX(NP.DATA_EMISSAO), "
        "'DD/MM/YYYY') || (SELECT CASE WHEN COUNT(DISTINCT LA.ID_LOTE_ABATE) = 1 AND "
        "MIN(NVL(LA.INTEGRAL, 1)) = 0 THEN ' ENTRADA PARCIAL' END " +
        lotesAcertados + ") || '; ' FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE EXISTS (SELECT 1 " +
        lotesAcertados +
        ") AND NP.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO AND NVL(NP.ID_PROPRIEDADE_RURAL, -1) = "
        "NVL(N.ID_PROPRIEDADE_RURAL, -1) AND NVL(NP.ID_ENTIDADE, -1) = ENT.ID_ENTIDADE "
        "HAVING COUNT(*) > 0) || " +
        parte("N.OBSERVACOES_ADICIONAIS") + ", ' ')";
    // The settlement, property and order keys by which Q_NPR and Q_TotalNFP filter.
    t.extra = "AN.ID_ACERTO, N.ID_PROPRIEDADE_RURAL, N.ID_ORDEM_COMPRA_GADO";
    return t;
}

// Builds two kinds from one base: ES, other incoming notes, and EC, the cooperative's milk notes.
// The entity is the supplier's first and the customer's second, the reverse of kind A. The
// supplier and customer joins are outer, but one of them has to lead to an entity or the note is
// dropped.
Tipo tipoES(bool cooperados) {
    Tipo t;
    t.tipo = cooperados ? "EC" : "ES";
    notaEntradaComum(t);
    t.from =
        "JOIN KORVA_MAT.CATEGORIA_ENTRADA CE ON CE.CODIGO_CATEGORIA_ENTRADA = N.CODIGO_CATEGORIA_ENTRADA\n"
        "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
        "LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "JOIN KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NVL(FO.ID_ENTIDADE, C.ID_ENTIDADE)\n" +
        kJoinEntidadeUf +
        "\nLEFT JOIN KORVA_PEC.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL\n"
        "LEFT JOIN KORVA_FIN.PAIS PA ON PA.CODIGO_PAIS = ENT.CODIGO_PAIS\n"
        "LEFT JOIN KORVA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.CODIGO_TRANSPORTADORA";
    t.dest = destinoEntidade();
    if (cooperados) {
        // The cooperative's rural property: its CNPJ makes the addressee a company.
        t.dest.empresa = "CASE WHEN PR.CNPJ IS NOT NULL THEN 1 ELSE DECODE(ENT.TIPO_PESSOA, 'J', 1, 0) END";
        t.dest.documento = "NVL(PR.CNPJ, ENT.CGC)";
        // The property's registration is completed as a company's ('J' instead of 'P'), in line
        // with the CNPJ above, and only for the state of CIDD. The entity's registration remains
        // the fallback.
        t.dest.ie =
            "NVL(KORVA.COMPLETAR_IE(PR.INSCRICAO_PRODUTOR, CIDD.UF, 'J'), "
            "KORVA.COMPLETAR_IE(ENT.INSCRICAO_ESTADUAL, CIDD.UF, ENT.TIPO_PESSOA))";
    }
    t.transp = {"N.CODIGO_TRANSPORTADORA", "N.TIPO_FRETE"};
    t.placa = cooperados ? "NULL" : "N.PLACA_VEICULO";
    t.ufPlaca = cooperados ? "NULL" : "N.UF_PLACA";
    // EC uses the volume count of the note, while ES adds up the quantities of its item lines,
    // whatever their units.
    t.qVol = cooperados ? v4("N.QUANTIDADE_VOLUMES")
                        : v4("(SELECT SUM(IE.QUANTIDADE) FROM KORVA_MAT.ITEM_ENTRADA IE WHERE "
                             "IE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)");
    t.esp = "N.ESPECIE_VOLUMES";
    t.marca = "NULL";
    t.pesoL = "N.PESO_LIQUIDO";
    t.pesoB = "N.PESO_BRUTO";
    // Clears the fiscal remark set by notaEntradaComum, because these kinds put the note's remarks
    // at the end of infCpl instead.
    t.infAdFisco = "' '";
    t.infCpl = "NVL(" + parte("N.OBSERVACOES_ADICIONAIS") + " || SUBSTR(N.OBSERVACOES, 1, 255), ' ')";
    return t;
}

// The single gate for kind codes. An unknown code throws before any SQL is built, and the
// comparison is exact, so "f" is refused. A new kind also needs entries in tiposNota and
// montaItens and, if outgoing, in tipoSaida.
Tipo tipo(const QString& k) {
    if (k == "F") return tipoF();
    if (k == "A") return tipoA();
    if (k == "DE") return tipoDE();
    if (k == "DS") return tipoDS();
    if (k == "FE") return tipoFE();
    if (k == "ES") return tipoES(false);
    if (k == "EC") return tipoES(true);
    throw std::invalid_argument("Tipo de nota desconhecido: " + k.toStdString());
}

// --- Items
// --------------------------------------------------------------------------------------------------

// The tax columns of an item row from the common tax columns of alias I. `qBase` is the PIS/COFINS quantity
// base; `totalIcms` the note's ICMS total that zeroes the item's base.
// `qBaseCofins`: COFINS's quantity base where it is not PIS's (empty: the same).
QString impostosItem(const QString& k, const QString& qBase, const QString& totalIcms,
                     QString qBaseCofins = {}) {
    if (qBaseCofins.isEmpty()) qBaseCofins = qBase;
    // Padding to three and taking the last two drops a leading origin digit: '160' gives '60',
    // '60' is padded to '060' and gives '60', and '0' gives '00'. NULL becomes '40'. The PIS,
    // COFINS and IPI codes below are cut the same way, with their own defaults.
    const QString cst = "NVL(SUBSTR(LPAD(I.CST_ICMS, 3, '0'), 2, 2), '40')";
    // A line has substitution values exactly when its ST mode is filled in; an amount without the
    // mode is not printed.
    const QString st = "I.MODALIDADE_BC_ST IS NOT NULL";
    // True also for NULL, so an unset reduction and a zero one behave alike.
    const QString red = "NVL(I.PERC_REDUCAO_BC, 0) = 0";
    QString pRedBC, pRedBCST = "' '", modBCST = "NVL(SUBSTR(I.MODALIDADE_BC_ST, 1, 1), ' ')";
    // The kinds differ in how a zero reduction is shown. FE and ES print a blank; DE and DS print
    // a blank only for CST 90 and '0.00' otherwise; EC is always blank. F and A print a blank when
    // the company's environment is 2 or the CST is 90, and '0.00' otherwise. A reduction other
    // than zero is printed except for EC.
    if (k == "FE" || k == "ES")
        pRedBC = "CASE WHEN " + red + " THEN ' ' ELSE " + p2("I.PERC_REDUCAO_BC") + " END";
    else if (k == "DE" || k == "DS")
        pRedBC =
            "CASE WHEN " + red + " AND " + cst + " = '90' THEN ' ' ELSE " + p2("I.PERC_REDUCAO_BC") + " END";
    else if (k == "EC")
        pRedBC = "' '";
    else
        pRedBC = "CASE WHEN " + red +
                 " AND (NVL((SELECT PX.IDENTIFICACAO_AMBIENTE_NFE FROM KORVA_VEN.PARAMETROS PX "
                 "WHERE PX.CODIGO_EMPRESA = N.CODIGO_EMPRESA), 2) = 2 OR " +
                 cst + " = '90') THEN ' ' ELSE " + p2("I.PERC_REDUCAO_BC") + " END";
    // For the ST base, F reuses the ordinary reduction, A reads the separate ST percentage, and ES
    // prints that percentage whenever it isn't zero, even without an ST mode. The other kinds keep
    // the blank.
    if (k == "F")
        pRedBCST =
            "CASE WHEN " + st + " AND NOT " + red + " THEN " + p2("I.PERC_REDUCAO_BC") + " ELSE ' ' END";
    else if (k == "A")
        pRedBCST = "CASE WHEN " + st + " THEN " + p2("I.PERC_REDUCAO_BC_ST") + " ELSE ' ' END";
    else if (k == "ES") {
        pRedBCST = "CASE WHEN NVL(I.PERC_REDUCAO_BC_ST, 0) <> 0 THEN " + p2("I.PERC_REDUCAO_BC_ST") +
                   " ELSE ' ' END";
        // ES states the mode as a constant, so the column is filled on each line, while the ST
        // amounts still depend on the item's own mode.
        modBCST = "'3'";
    }
    // Blank rather than '0.00' when the line has no substitution.
    auto seSt = [&](const QString& e) { return "CASE WHEN " + st + " THEN " + v2(e) + " ELSE ' ' END"; };
    // Maps a PIS or COFINS code to its group: 01 and 02 to '02', 03 to '03', 99 to '05', and the
    // rest, including the default 07, to '04'.
    auto tag = [](const QString& c) {
        return "DECODE(" + c + ", '01', '02', '02', '02', '03', '03', '99', '05', '04')";
    };
    const QString cstPis = "NVL(SUBSTR(LPAD(I.CST_PIS, 3, '0'), 2, 2), '07')";
    const QString cstCofins = "NVL(SUBSTR(LPAD(I.CST_COFINS, 3, '0'), 2, 2), '07')";
    const QString cstIpi = "NVL(SUBSTR(LPAD(I.CST_IPI, 3, '0'), 2, 2), '52')";
    // EC lines carry no ICMS base or quantity bases, and their PIS and COFINS groups are fixed at
    // '04' whatever the codes say.
    const bool ec = k == "EC";
    // TAG_N picks the ICMS group from the CST: 00 gives '02', 60 gives '08', and a code outside
    // the list gives '06', the group of 40. The base is forced to '0.00' when the total passed by
    // the caller is zero, even if the line has one. For IPI, codes 00, 49, 50 and 99 give '07' and
    // others '08'.
    return "'0' orig, " + cst + " CST, DECODE(" + cst +
           ", '00', '02', '10', '03', '20', '04', '30', '05', '40', '06', '51', '07', '60', '08', '70', "
           "'09', "
           "'90', '10', '06') TAG_N, NVL(SUBSTR(I.MODALIDADE_BC, 1, 1), '3') modBC, " +
           (ec ? QString("' '")
               : "CASE WHEN NVL(" + totalIcms + ", 0) = 0 THEN '0.00' ELSE " + v2("I.BASE_ICMS") + " END") +
           " vBC, " + p2("I.ALIQUOTA_ICMS") + " pICMS, " + v2("I.VALOR_ICMS") + " vICMS, " + modBCST +
           " modBCST, " + seSt("I.BASE_ICMS_ST") + " vBCST, " + "CASE WHEN " + st + " THEN " +
           p2("I.ALIQUOTA_ICMS_ST") + " ELSE ' ' END pICMSST, " + seSt("I.VALOR_ICMS_ST") + " vICMSST, " +
           pRedBCST + " pRedBCST, ' ' pMVast, " + pRedBC +
           " pRedBC,\n"
           "(SELECT DECODE(TRIM(CK.RECUPERA_IPI), '1', 'SIM', 'NAO') FROM KORVA.CONFIG_KORVA CK) CRIA_TAG_O, "
           "' ' clEnq, "
           "' ' CNPJProd, ' ' cSelo, ' ' qSelo, '999' cEnq, " +
           cstIpi + " CST_IPI, DECODE(" + cstIpi +
           ", '00', '07', '49', '07', '50', '07', '99', '07', '08') TAG_O07_O08, " + v2("I.VALOR_IPI") +
           " vIPI, " + v2("I.BASE_IPI") + " vBCIPI, " + p2("I.ALIQUOTA_IPI") + " pIPI,\n" + cstPis +
           " CST_PIS, " + (ec ? QString("'04'") : tag(cstPis)) + " TAG_Q, " + v2("I.BASE_PIS") +
           " vBC_PIS, " + p2("I.ALIQUOTA_PIS") + " pPIS, " + v2("I.VALOR_PIS") + " vPIS, " +
           (ec ? QString("' '") : v4(qBase)) + " qBCProd, " + v4("I.VALOR_PIS") + " vAliqProd,\n" +
           cstCofins + " CST_CONFINS, " + (ec ? QString("'04'") : tag(cstCofins)) + " TAG_S, " +
           v2("I.BASE_COFINS") + " vBC_COFINS, " + p2("I.ALIQUOTA_COFINS") + " pCOFINS, " +
           v2("I.VALOR_COFINS") + " vCOFINS, " + (ec ? QString("' '") : v4(qBaseCofins)) + " qBCProd_COFINS, " +
           v4("I.VALOR_COFINS") + " vAliqProd_COFINS";
}

// The product columns of an item row.
QString produto(const QString& nItem, const QString& cProd, const QString& xProd, const QString& ncm,
                const QString& cfop, const QString& unidade, const QString& qCom, const QString& vUn,
                const QString& vProd, const QString& qTrib, const QString& vDesc,
                const QString& infAdProd = "' '") {
    // Commercial and taxable unit and unit price are the same expressions; only the quantities are
    // separate arguments. vDesc is pasted as it stands and must be a finished text expression. The
    // text ends in a comma, so it has to be followed by further columns, normally those of
    // impostosItem.
    return nItem + " nItem, " + bl(infAdProd) + " infAdProd, " + cProd + " cProd, ' ' cEAN, " + xProd +
           " xProd, " + ncm + " NCM, ' ' EX_TIPI, ' ' genero, " + cfop + " CFOP, " + unidade + " uCom, " +
           v4(qCom) + " qCom, " + v4(vUn) + " vUnCom, " + v2(vProd) + " vProd, ' ' cEANtrib, " + unidade +
           " uTrib, " + v4(qTrib) + " qTrib, " + v4(vUn) + " vUnTrib, ' ' vFrete, ' ' vSeg, " + vDesc +
           " vDesc,\n";
}

// '0201.30.00' becomes '02013000', and a code that lost its leading zero, '2013000', is padded to
// the same eight digits. No code gives one space.
QString ncmDe(const QString& e) { return "NVL(LPAD(REPLACE(" + e + ", '.', ''), 8, '0'), ' ')"; }

// Returns the item statement of a kind, bound by :SEQUENCIAL_NOTA. Whatever matches none of the
// tests falls through to EC at the end, so the kind has to be checked beforehand, as sqlItens
// does. In EC the quantity is rounded to whole litres before it is multiplied: 10.6 at 2.00 gives
// 22.00.
QString montaItens(const QString& k) {
    const QString head = "SELECT /*PRG #8110*/ ";
    if (k == "F") {
        // A row per batch: its units (unit type "U") or its weight are the row's share, and the row's
        // amount is that share at the unit price, so the rows of a line add up to the line.
        const QString qCom =
            "CASE WHEN I.TIPO_UNIDADE = 'U' THEN NVL(L.QUANTIDADE, I.QUANTIDADE) WHEN L.PESO IS NOT "
            "NULL THEN L.PESO WHEN I.UNIDADE IS NULL THEN I.PESO ELSE I.QUANTIDADE END";
        // The unit price after the percentage discount: 10.00 less 5 percent is 9.50. For batches
        // of 4 and 6 the rows come to 38.00 and 57.00, together the 95.00 of the whole line.
        const QString preco = "(I.PRECO_UNITARIO - I.PRECO_UNITARIO * NVL(I.PERCENTUAL_DESCONTO, 0) / 100)";
        // The tax guideline of the product when the unit price is below it.
        const QString pauta =
            "(SELECT CASE WHEN I.PRECO_UNITARIO < MAX(TP.PRECO) THEN 'Pauta Fiscal: Prod.: ' || "
            "PR.CODIGO_PRODUTO || "
            "' Valor Pauta: ' || TO_CHAR(MAX(TP.PRECO), 'FM999999999999990.00') || '.' END FROM "
            "KORVA_VEN.ITEM_TABELA_PRECO "
            "TP WHERE TP.CODIGO_TABELA_PRECO = (SELECT CK.TABELA_PAUTA FROM KORVA.CONFIG_KORVA CK) AND "
            "TP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND TP.PRECO > 0)";
        // The batches are an outer join, so an item without any still gives one row, with its own
        // quantity or weight. The row number uses the same order as the final ORDER BY, so nItem
        // rises with the rows. A customer in state 'EX' gets the export description when there is
        // one.
        return head +
               produto("ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_SAIDA_PRODUTO, L.LOTE)", "PR.CODIGO_PRODUTO",
                       "DECODE(C.UF, 'EX', NVL(PR.DESCRICAO_EXPORTACAO, PR.DESCRICAO_FATURAMENTO), "
                       "NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO)) || ' (' || TO_CHAR(I.QUANTIDADE) || ')'",
                       ncmDe("CF.CODIGO_NCM"), "LPAD(I.CFOP, 4, '0')", "NVL(I.UNIDADE, PR.UNIDADE_MEDIDA)",
                       qCom, "I.PRECO_UNITARIO", "(" + qCom + ") * " + preco, qCom, "' '", pauta) +
               impostosItem(k, "CASE WHEN I.TIPO_UNIDADE = 'P' THEN I.PESO ELSE I.QUANTIDADE END",
                            "KORVA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA)", "I.QUANTIDADE") +
               "\nFROM KORVA_VEN.ITEM_SAIDA_PRODUTO I\nJOIN KORVA_MAT.NOTA_SAIDA N ON "
               "N.SEQUENCIAL_NOTA_SAIDA = "
               "I.SEQUENCIAL_NOTA_SAIDA\nLEFT JOIN KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE L ON L.ID_ITEM_SAIDA_PRODUTO "
               "= "
               "I.ID_ITEM_SAIDA_PRODUTO\nLEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
               "I.SEQUENCIAL_PRODUTO\n"
               "LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
               "PR.ID_CLASSIFICACAO_FISCAL\n"
               "LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
               "WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\nORDER BY I.ID_ITEM_SAIDA_PRODUTO, L.LOTE";
    }
    if (k == "A") {
        // The product's weight unit comes first, then the item's unit, then 'UN'.
        const QString un = "NVL(PR.UNIDADE_PESO, NVL(I.UNIDADE, 'UN'))";
        // Weight or quantity is chosen by that unit, so the number always fits the unit printed
        // next to it; the same expression also serves as the PIS and COFINS quantity base.
        const QString q = "CASE WHEN " + un + " = 'KG' THEN I.PESO ELSE I.QUANTIDADE END";
        // Lines may have no product. Their code is then 'CFOP' followed by the note's operation,
        // and the NCM is blank. The description carries the quantity in brackets and is cut to 120
        // characters after that.
        return head +
               produto("ROW_NUMBER() OVER (ORDER BY I.SEQUENCIA, I.SEQUENCIAL_ITEM)",
                       "NVL(PR.CODIGO_PRODUTO, 'CFOP' || KORVA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA))",
                       "SUBSTR(I.DESCRICAO || ' (' || TO_CHAR(I.QUANTIDADE) || ')', 1, 120)",
                       ncmDe("CF.CODIGO_NCM"), "LPAD(I.CFOP, 4, '0')", un, q, "I.VALOR_UNITARIO",
                       "I.VALOR_TOTAL", q,
                       "CASE WHEN NVL(I.VALOR_DESCONTO, 0) = 0 THEN ' ' ELSE " + v2("I.VALOR_DESCONTO") +
                           " END") +
               impostosItem(k, q, "KORVA_FIS.BASE_ICMS(N.SEQUENCIAL_NOTA_SAIDA)") +
               "\nFROM KORVA_MAT.ITEM_NOTA_SERVICO I\nJOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA "
               "= "
               "I.SEQUENCIAL_NOTA_SAIDA\nLEFT JOIN KORVA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
               "I.SEQUENCIAL_PRODUTO\n"
               "LEFT JOIN KORVA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
               "PR.ID_CLASSIFICACAO_FISCAL\n"
               "WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\nORDER BY I.SEQUENCIA, I.SEQUENCIAL_ITEM";
    }
    if (k == "DE") {
        // The livestock return lines (code "CFOP" + operation, under the highest operation of the note's tax
        // lines), then the material lines, numbered through.
        const QString cfop =
            "(SELECT LPAD(TRUNC(MAX(TS.CODIGO_NATUREZA_OPERACAO)), 4, '0') FROM KORVA_FIS.TRIBUTACAO_SAIDA "
            "TS WHERE TS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)";
        const QString total = "KORVA_FIS.VALOR_ICMS(N.SEQUENCIAL_NOTA_SAIDA)";
        // The number of livestock lines, added to the row number of the material lines: with 3
        // livestock lines the first material line is number 4.
        const QString gado =
            "(SELECT COUNT(*) FROM KORVA_PEC.ITEM_DEVOLUCAO_GADO X WHERE X.SEQUENCIAL_NOTA_SAIDA = "
            "N.SEQUENCIAL_NOTA_SAIDA)";
        // Both halves must deliver the same columns in the same order. ORDEM_GRUPO and ORDEM_LINHA
        // exist only for the final ORDER BY, which in a UNION can sort by output columns alone.
        return head +
               produto("ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM)",
                       "'CFOP' || KORVA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA)",
                       "SUBSTR(I.DESCRICAO, 1, 120)", "' '", cfop, "NVL(I.UNIDADE, 'UN')", "I.QUANTIDADE",
                       "I.VALOR_UNITARIO", "NVL(I.VALOR_TOTAL, I.QUANTIDADE * I.VALOR_UNITARIO)",
                       "I.QUANTIDADE", "' '") +
               impostosItem(k, "I.QUANTIDADE", total) + ", 1 ORDEM_GRUPO, I.SEQUENCIAL_ITEM ORDEM_LINHA" +
               "\nFROM KORVA_PEC.ITEM_DEVOLUCAO_GADO I\nJOIN KORVA_MAT.NOTA_SAIDA N ON "
               "N.SEQUENCIAL_NOTA_SAIDA = "
               "I.SEQUENCIAL_NOTA_SAIDA\nWHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\nUNION "
               "ALL\nSELECT " +
               produto(gado + " + ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM)",
                       "TO_CHAR(I.CODIGO_MATERIAL)", "SUBSTR(M.DESCRICAO, 1, 120)", "' '",
                       "LPAD(I.CFOP, 4, '0')", "NVL(I.UNIDADE, M.UNIDADE_MEDIDA)", "I.QUANTIDADE",
                       "I.VALOR_UNITARIO", "NVL(I.VALOR_TOTAL, I.QUANTIDADE * I.VALOR_UNITARIO)",
                       "I.QUANTIDADE", "' '") +
               impostosItem(k, "I.QUANTIDADE", total) + ", 2 ORDEM_GRUPO, I.SEQUENCIAL_ITEM ORDEM_LINHA" +
               "\nFROM KORVA_MAT.ITEM_DEVOLUCAO I\nJOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
               "I.SEQUENCIAL_NOTA_SAIDA\nLEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = "
               "I.CODIGO_MATERIAL\n"
               "WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\nORDER BY ORDEM_GRUPO, ORDEM_LINHA";
    }
    if (k == "DS") {
        // Quantity, taxable quantity and the PIS and COFINS base are all the weight, and the
        // amount is computed as weight times price. The lines are reached through the return
        // record DV, since they don't hold the key of the incoming note.
        return head +
               produto("ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM)", "PR.CODIGO_PRODUTO",
                       "SUBSTR(NVL(PR.DESCRICAO_FATURAMENTO, PR.DESCRICAO), 1, 120)", "' '",
                       "LPAD(I.CFOP, 4, '0')", "NVL(I.UNIDADE, PR.UNIDADE_MEDIDA)", "I.PESO",
                       "I.PRECO_UNITARIO", "I.PESO * I.PRECO_UNITARIO", "I.PESO", "' '") +
               impostosItem(k, "I.PESO", "KORVA_MAT.F_BASE_ICMS(N.SEQUENCIAL_NOTA_ENTRADA)") +
               "\nFROM KORVA_VEN.ITEM_DEVOLUCAO_CLIENTE I\nJOIN KORVA_VEN.DEVOLUCAO_CLIENTE DV ON "
               "DV.SEQUENCIAL_DEVOLUCAO = I.SEQUENCIAL_DEVOLUCAO\nJOIN KORVA_MAT.NOTA_ENTRADA N ON "
               "N.SEQUENCIAL_NOTA_ENTRADA = DV.SEQUENCIAL_NOTA_ENTRADA\nLEFT JOIN KORVA_VEN.PRODUTO PR ON "
               "PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\nWHERE DV.SEQUENCIAL_NOTA_ENTRADA = "
               ":SEQUENCIAL_NOTA\n"
               "ORDER BY I.SEQUENCIAL_ITEM";
    }
    if (k == "FE") {
        // Species lines, then description lines, then the line of the ICMS paid at origin, numbered through.
        const QString cfop =
            "(SELECT LPAD(TRUNC(MAX(TE.CODIGO_NATUREZA_OPERACAO)), 4, '0') FROM "
            "KORVA_MAT.TRIBUTACAO_ENTRADA TE WHERE TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
        const QString total = "KORVA_MAT.F_BASE_ICMS(N.SEQUENCIAL_NOTA_ENTRADA)";
        // The counts of species and description lines are offsets for the numbering: with 2
        // species lines and 1 description line, the description is item 3 and the origin ICMS item
        // 4.
        const QString especies =
            "(SELECT COUNT(*) FROM KORVA_PEC.NOTA_ENTRADA_ESPECIE X WHERE "
            "X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
        const QString descricoes =
            "(SELECT COUNT(*) FROM KORVA_PEC.NOTA_ENTRADA_DESCRICAO X WHERE "
            "X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)";
        QString s =
            head +
            produto("ROW_NUMBER() OVER (ORDER BY I.ID_LINHA)", "TO_CHAR(I.ID_ESPECIE)", "ES.DESCRICAO",
                    ncmDe("ES.NCM"), cfop, "NVL(ES.UNIDADE, 'CB')", "I.QUANTIDADE_CABECAS",
                    "I.VALOR_UNITARIO", "I.VALOR_TOTAL", "I.QUANTIDADE_CABECAS", "' '") +
            impostosItem(k, "I.QUANTIDADE_CABECAS", total) + ", 1 ORDEM_GRUPO, I.ID_LINHA ORDEM_LINHA" +
            "\nFROM KORVA_PEC.NOTA_ENTRADA_ESPECIE I\nJOIN KORVA_MAT.NOTA_ENTRADA N ON "
            "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\nLEFT JOIN KORVA_PEC.ESPECIE ES ON "
            "ES.ID_ESPECIE = I.ID_ESPECIE\nWHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n";
        // A description line without a quantity is measured by its weight, for the quantity
        // columns and the tax base alike.
        const QString qd = "CASE WHEN NVL(I.QUANTIDADE, 0) = 0 THEN I.PESO ELSE I.QUANTIDADE END";
        // The ST mode in the tax columns is replaced by a typed NULL, so each test on it fails and
        // the ST columns come out blank. The replacement works on the text I.MODALIDADE_BC_ST, so
        // a change of that name in impostosItem has to be repeated here.
        s += "UNION ALL\nSELECT " + produto(especies + " + ROW_NUMBER() OVER (ORDER BY I.ID_LINHA)",
                                            "TO_CHAR(I.ID_LINHA)", "SUBSTR(I.DESCRICAO, 1, 120)", "' '", cfop,
                                            "'UN'", qd, "I.VALOR_UNITARIO", "I.VALOR_TOTAL", qd, "' '");
        // Description lines carry no ST values.
        s += impostosItem(k, qd, total).replace("I.MODALIDADE_BC_ST", "CAST(NULL AS TEXT)") +
             ", 2 ORDEM_GRUPO, I.ID_LINHA ORDEM_LINHA\nFROM KORVA_PEC.NOTA_ENTRADA_DESCRICAO I\nJOIN "
             "KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\nWHERE "
             "I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n";
        // The highest ICMS rate among the producer notes of the order; it is NULL, and printed as
        // '0.00', when there are none.
        const QString aliq =
            "(SELECT MAX(NP.ALIQUOTA_ICMS) FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NP WHERE "
            "NP.ID_ORDEM_COMPRA_GADO = N.ID_ORDEM_COMPRA_GADO)";
        // At most a single extra line per settlement, with quantity 1 and the origin ICMS as
        // price, amount and base: 1000.00 at 12 percent gives an ICMS of 120.00. Its columns are
        // written by hand, so a column added to or moved in produto or impostosItem must be
        // changed here too, or the UNION breaks. It appears only when the settlement holds a
        // positive origin ICMS.
        s +=
            "UNION ALL\nSELECT " + especies + " + " + descricoes +
            " + 1 nItem, ' ' infAdProd, 'CFOP' || "
            "KORVA_MAT.F_NATUREZA_OPERACAO(N.SEQUENCIAL_NOTA_ENTRADA) cProd, ' ' cEAN, "
            "'DESPESAS ACESSORIAS-ADICIONAL DE CUSTO' xProd, ' ' NCM, ' ' EX_TIPI, ' ' genero, " +
            cfop +
            " CFOP, "
            "'UN' uCom, " +
            v4("1") + " qCom, " + v4("AC.VALOR_ICMS_ORIGEM") + " vUnCom, " + v2("AC.VALOR_ICMS_ORIGEM") +
            " vProd, ' ' cEANtrib, 'UN' uTrib, " + v4("1") + " qTrib, " + v4("AC.VALOR_ICMS_ORIGEM") +
            " vUnTrib, ' ' vFrete, ' ' vSeg, ' ' vDesc,\n"
            "'0' orig, '00' CST, '02' TAG_N, '3' modBC, " +
            v2("AC.VALOR_ICMS_ORIGEM") + " vBC, " + p2(aliq) + " pICMS, " +
            v2("ROUND(AC.VALOR_ICMS_ORIGEM * " + aliq + " / 100, 2)") +
            " vICMS, ' ' modBCST, ' ' vBCST, "
            "' ' pICMSST, ' ' vICMSST, ' ' pRedBCST, ' ' pMVast, ' ' pRedBC, (SELECT "
            "DECODE(TRIM(CK.RECUPERA_IPI), "
            "'1', 'SIM', 'NAO') FROM KORVA.CONFIG_KORVA CK) CRIA_TAG_O, ' ' clEnq, ' ' CNPJProd, ' ' cSelo, "
            "' ' qSelo, '999' cEnq, '52' CST_IPI, '08' TAG_O07_O08, '0.00' vIPI, '0.00' vBCIPI, '0.00' pIPI, "
            "'07' CST_PIS, '04' TAG_Q, '0.00' vBC_PIS, '0.00' pPIS, '0.00' vPIS, ' ' qBCProd, '0.0000' "
            "vAliqProd, "
            "'07' CST_CONFINS, '04' TAG_S, '0.00' vBC_COFINS, '0.00' pCOFINS, '0.00' vCOFINS, ' ' "
            "qBCProd_COFINS, "
            "'0.0000' vAliqProd_COFINS, 3 ORDEM_GRUPO, 0 ORDEM_LINHA\n"
            "FROM KORVA_MAT.NOTA_ENTRADA N\nJOIN KORVA_PEC.ACERTO_NOTA_FISCAL AN ON "
            "AN.SEQUENCIAL_NOTA_ENTRADA = "
            "N.SEQUENCIAL_NOTA_ENTRADA\nJOIN KORVA_PEC.ACERTO AC ON AC.ID_ACERTO = AN.ID_ACERTO\n"
            "WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND NVL(AC.VALOR_ICMS_ORIGEM, 0) > 0\n"
            "ORDER BY ORDEM_GRUPO, ORDEM_LINHA";
        return s;
    }
    if (k == "ES") {
        // The text typed on the item goes before the material's description, and a missing total
        // is computed from quantity and unit value. The material is an outer join, so a line
        // without one stays in.
        return head +
               produto("ROW_NUMBER() OVER (ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)", "TO_CHAR(I.CODIGO_MATERIAL)",
                       "SUBSTR(NVL(I.DETALHES, M.DESCRICAO), 1, 120)", "' '", "LPAD(I.CFOP, 4, '0')",
                       "NVL(I.UNIDADE_ENTRADA, M.UNIDADE_MEDIDA)", "I.QUANTIDADE", "I.VALOR_UNITARIO",
                       "NVL(I.VALOR_TOTAL, I.QUANTIDADE * I.VALOR_UNITARIO)", "I.QUANTIDADE", "' '") +
               impostosItem(k, "I.QUANTIDADE", "KORVA_MAT.F_BASE_ICMS(N.SEQUENCIAL_NOTA_ENTRADA)") +
               "\nFROM KORVA_MAT.ITEM_ENTRADA I\nJOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA "
               "= "
               "I.SEQUENCIAL_NOTA_ENTRADA\nLEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = "
               "I.CODIGO_MATERIAL\n"
               "WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\nORDER BY I.SEQUENCIAL_ITEM_ENTRADA";
    }
    // EC: milk of the cooperative's members whose type is printed on notes.
    return head +
           produto("ROW_NUMBER() OVER (ORDER BY I.ID_RECEBIMENTO_LEITE)", "TO_CHAR(I.ID_TIPO_LEITE)",
                   "SUBSTR(TL.DESCRICAO, 1, 120)", "' '", "LPAD(I.CFOP, 4, '0')", "'LT'",
                   "I.QUANTIDADE_CONVERTIDA", "I.VALOR_UNITARIO",
                   "ROUND(ROUND(I.QUANTIDADE_CONVERTIDA) * I.VALOR_UNITARIO, 2)", "I.QUANTIDADE_CONVERTIDA",
                   "' '") +
           impostosItem(k, "I.QUANTIDADE_CONVERTIDA", "0") +
           "\nFROM KORVA_MAT.RECEBIMENTO_LEITE I\nJOIN KORVA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA "
           "= "
           "I.SEQUENCIAL_NOTA_ENTRADA\nJOIN KORVA_MAT.TIPO_LEITE TL ON TL.ID_TIPO_LEITE = I.ID_TIPO_LEITE "
           "AND "
           "TL.IMPRIME_NOTA = 1\nWHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA AND "
           "I.QUANTIDADE_CONVERTIDA > 0\n"
           "ORDER BY I.ID_RECEBIMENTO_LEITE";
}

// --- Referenced notes
// ---------------------------------------------------------------------------------------

QString referenciada(const QString& alias, const QString& tipo, const QString& cnpj, const QString& serie,
                     const QString& observacao) {
    // Writes the column list of a referenced note, without the FROM. The caller has to join the
    // company as E and the note under the given alias. Because the list is fixed, two of these
    // SELECTs can be combined with UNION ALL. A note without an access key gets a blank refNFe,
    // with state, month, CNPJ, series and number beside it to identify it.
    return "SELECT /*PRG #8110*/ NVL(" + alias +
           ".CHAVE_ACESSO, ' ') refNFe, KORVA.CODIGO_UF_IBGE(E.UF) cUF, "
           "TO_CHAR(" +
           alias + ".DATA_EMISSAO, 'YYMM') AAMM, LPAD(KORVA.SO_NUMERO(" + cnpj +
           "), 14, '0') CNPJ, "
           "'01' mod, NVL(KORVA.SO_NUMERO(" +
           serie + "), '1') serie, " + alias + ".NUMERO_NOTA nNF, " + observacao + " observacao, '" + tipo +
           "' tipo, " + alias + ".ID_NOTA_FISCAL";
}

QString montaReferenciadas(const QString& k) {
    // Reads alias R directly, so the referenced note has to be joined under that name wherever
    // this text is used.
    const QString obs = "' Nota fiscal Nro. ' || R.NUMERO_NOTA || ' emitida em: ' || TO_CHAR(R.DATA_EMISSAO)";
    // Two sources. Type 'C' is for a complement: the other outgoing note with the same access key
    // as the one kept in NOTA_FISCAL for this note, itself excluded. Type 'D' is for a return: the
    // incoming notes linked to it, but only those that belong to a settlement.
    if (k == "A") {
        return referenciada("R", "C", "E.CGC", "R.SERIE", obs) +
               "\nFROM KORVA_MAT.NOTA_SAIDA N\nJOIN KORVA_VEN.CATEGORIA_PEDIDO CAT ON "
               "CAT.SEQUENCIAL_CATEGORIA_PEDIDO = "
               "N.SEQUENCIAL_CATEGORIA AND CAT.NOTA_COMPLEMENTO = 1\nJOIN KORVA_NFE.NOTA_FISCAL NF ON "
               "NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\nJOIN KORVA_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA "
               "<> "
               "N.SEQUENCIAL_NOTA_SAIDA AND R.CHAVE_ACESSO = NF.CHAVE_ACESSO\nJOIN KORVA_FIS.EMPRESA E ON "
               "E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\nWHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA\nUNION "
               "ALL\n" +
               referenciada("R", "D", "E.CGC", "R.SERIE", obs) +
               "\nFROM KORVA_MAT.NOTA_SAIDA N\nJOIN KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO D ON "
               "D.SEQUENCIAL_NOTA_SAIDA = "
               "N.SEQUENCIAL_NOTA_SAIDA\nJOIN KORVA_MAT.NOTA_ENTRADA R ON R.SEQUENCIAL_NOTA_ENTRADA = "
               "D.SEQUENCIAL_NOTA_ENTRADA\nJOIN KORVA_PEC.ACERTO_NOTA_FISCAL AN ON "
               "AN.SEQUENCIAL_NOTA_ENTRADA = "
               "R.SEQUENCIAL_NOTA_ENTRADA\nJOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA";
    }
    if (k == "DE") {
        // Lists the returned incoming notes whether settled or not, and leaves the remark text
        // blank.
        return referenciada("R", "D", "E.CGC", "R.SERIE", "' '") +
               "\nFROM KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO D\nJOIN KORVA_MAT.NOTA_ENTRADA R ON "
               "R.SEQUENCIAL_NOTA_ENTRADA = "
               "D.SEQUENCIAL_NOTA_ENTRADA\nJOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\n"
               "WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA";
    }
    // DS: the outgoing notes of the customer return.
    return referenciada("R", "D", "DECODE(C.TIPO_PESSOA, 'J', C.CGC, E.CGC)",
                        "REPLACE(REPLACE(R.SERIE, '-', ''), 'U', '')", obs) +
           "\nFROM KORVA_VEN.DEVOLUCAO_CLIENTE DV\nJOIN KORVA_VEN.ITEM_DEVOLUCAO_CLIENTE I ON "
           "I.SEQUENCIAL_DEVOLUCAO = "
           "DV.SEQUENCIAL_DEVOLUCAO\nJOIN KORVA_MAT.NOTA_SAIDA R ON R.SEQUENCIAL_NOTA_SAIDA = "
           "I.SEQUENCIAL_NOTA_SAIDA\n"
           "JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA\nLEFT JOIN KORVA_FIN.CLIENTE C "
           "ON "
           "C.CODIGO_CLIENTE = R.CODIGO_CLIENTE\nWHERE DV.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA\n"
           "GROUP BY R.SEQUENCIAL_NOTA_SAIDA";
}

}  // namespace

// Built on the first call and returned by reference, so it costs nothing to call repeatedly. The
// list holds the codes tipo() accepts and has to be kept in step with it.
const QStringList& tiposNota() {
    static const QStringList tipos = {"F", "A", "DE", "DS", "FE", "ES", "EC"};
    return tipos;
}

// True for the kinds stored in NOTA_SAIDA, the same three that call notaSaidaComum. An unknown
// code is not refused here; it simply counts as incoming.
bool tipoSaida(const QString& t) { return t == "F" || t == "A" || t == "DE"; }

QString sqlCabecalho(const QString& k) {
    // The text of a kind never changes, so it is put together once and kept for the life of the
    // program. An unknown kind throws while the text is being built, before anything is stored.
    static QHash<QString, QString> cache;
    if (!cache.contains(k)) cache.insert(k, montaCabecalho(tipo(k)));
    return cache.value(k);
}

QString sqlItens(const QString& k) {
    // Called only for its exception; without it montaItens would answer an unknown kind with the
    // EC statement.
    tipo(k);  // refuses an unknown kind
    return montaItens(k);
}

QString sqlReferenciadas(const QString& k) {
    // The other kinds have no referenced notes and get an empty string, which a caller must test
    // before running it.
    if (k == "A" || k == "DE" || k == "DS") return montaReferenciadas(k);
    return {};
}

QString sqlNomeNota(const QString& k) {
    // Each variant returns the same four columns, number, series, code and name, so the caller
    // needn't know the table. The party is an outer join: a note without one is still found, with
    // a NULL name.
    if (k == "F" || k == "A")
        return "SELECT N.NUMERO_NOTA, N.SERIE, C.CODIGO_CLIENTE CODIGO, C.NOME FROM KORVA_MAT.NOTA_SAIDA N "
               "LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE "
               "N.SEQUENCIAL_NOTA_SAIDA = :NOTA";
    if (k == "DE")
        return "SELECT N.NUMERO_NOTA, N.SERIE, FO.CODIGO_FORNECEDOR CODIGO, ENT.NOME FROM "
               "KORVA_MAT.NOTA_SAIDA N "
               "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR LEFT JOIN "
               "KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FO.ID_ENTIDADE WHERE N.SEQUENCIAL_NOTA_SAIDA = "
               ":NOTA";
    if (k == "DS")
        return "SELECT N.NUMERO_NOTA, N.SERIE, C.CODIGO_CLIENTE CODIGO, C.NOME FROM KORVA_MAT.NOTA_ENTRADA N "
               "LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE WHERE "
               "N.SEQUENCIAL_NOTA_ENTRADA = :NOTA";
    // Serves FE, ES and EC, and also any unknown code, since the kind isn't checked here. The name
    // is looked up through the supplier only.
    return "SELECT N.NUMERO_NOTA, N.SERIE, ENT.ID_ENTIDADE CODIGO, ENT.NOME FROM KORVA_MAT.NOTA_ENTRADA N "
           "LEFT JOIN KORVA_MAT.FORNECEDOR FO ON FO.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR LEFT JOIN "
           "KORVA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = FO.ID_ENTIDADE WHERE N.SEQUENCIAL_NOTA_ENTRADA = "
           ":NOTA";
}

// Collects the legal remarks of one note. The branches of the UNION are switched on by :TIPO, so
// one statement serves the kinds; ES and EC match none and get no rows. Base 1000.00 reduced by 10
// percent is 900.00, and at 12 percent the first branch prints 108,00, the TRANSLATE swapping
// point and comma. Its HAVING drops the row when the note has no base. DISTINCT removes repeats
// within a branch, not between branches.
const char* const Q_infCpl =
    "SELECT /*PRG #8110*/ 'VALOR DO ICMS DESCONTADO R$ ' || TRANSLATE(TO_CHAR(SUM(ROUND((ROUND(I.BASE_ICMS - "
    "I.BASE_ICMS * NVL(I.PERC_REDUCAO_BC, 0) / 100, 2)) * I.ALIQUOTA_ICMS / 100, 2)), '999,999.99'), '.,', "
    "',.') "
    "OBSERVACAO\n"
    "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
    "I.SEQUENCIAL_NOTA_SAIDA\n"
    "JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO JOIN KORVA_VEN.CATEGORIA_PEDIDO "
    "CAT ON "
    "CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PE.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "WHERE :TIPO = 'F' AND CAT.VENDA_ORGAO_PUBLICO = 1 AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND "
    "N.CODIGO_EMPRESA = "
    ":EMPRESA HAVING SUM(I.BASE_ICMS) IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT DISTINCT 'Nat. Op.: ' || TO_CHAR(TS.CODIGO_NATUREZA_OPERACAO) || ' Base Calc. Prod.: ' || "
    "TRIM(TO_CHAR(TS.BASE_CALCULO, '999G999G999D99')) || ' Valor ' || DECODE(TS.TIPO_IMPOSTO, 1, 'ICMS', 3, "
    "'PIS', "
    "'COFINS') || ' Prod.: ' || TRIM(TO_CHAR(TS.VALOR_DEBITADO, '999G999G999D99')) || ' Aliq.: ' || "
    "TO_CHAR(NVL(TS.ALIQUOTA, 0), 'FM99990.00') || ' ' || SUBSTR(TS.OBSERVACOES, 1, 20) || '; '\n"
    "FROM KORVA_FIS.TRIBUTACAO_SAIDA TS JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
    "TS.SEQUENCIAL_NOTA_SAIDA\n"
    "LEFT JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO LEFT JOIN "
    "KORVA_VEN.CATEGORIA_PEDIDO "
    "CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, N.SEQUENCIAL_CATEGORIA)\n"
    "WHERE :TIPO IN ('F', 'A') AND TS.SEQUENCIAL_NOTA_SAIDA = :NOTA AND TS.TIPO_IMPOSTO IN (1, 3, 4) AND "
    "TS.ESPECIE_IMPOSTO = 1 AND NVL(CAT.CALCULA_ICMS_FRETE, 0) = 0 AND NVL(CAT.CATEGORIA_SEROSA, 0) = 0\n"
    "UNION ALL\n"
    "SELECT DISTINCT G.OBSERVACAO FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I JOIN KORVA_MAT.NOTA_SAIDA N ON "
    "N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA LEFT JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO "
    "= "
    "N.SEQUENCIAL_PEDIDO LEFT JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
    "G.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, N.SEQUENCIAL_CATEGORIA) AND "
    "NVL(G.REGIAO, ' ') = NVL(C.REGIAO, ' ')\n"
    "WHERE :TIPO IN ('F', 'A', 'DE') AND N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND TRIM(G.OBSERVACAO) IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT DISTINCT G.OBSERVACAO || '; ' FROM KORVA_PEC.PARAMETROS PP JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON "
    "G.CODIGO_GRUPO_ICMS = PP.CODIGO_GRUPO_ICMS AND G.CODIGO_NATUREZA_OPERACAO = "
    "KORVA_MAT.NATUREZA_DEVOLUCAO(:NOTA)\n"
    "WHERE :TIPO = 'FE' AND PP.CODIGO_EMPRESA = :EMPRESA AND G.OBSERVACAO IS NOT NULL\n"
    "UNION ALL\n"
    "SELECT DISTINCT G.OBSERVACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE DV JOIN KORVA_VEN.ITEM_DEVOLUCAO_CLIENTE "
    "I ON "
    "I.SEQUENCIAL_DEVOLUCAO = DV.SEQUENCIAL_DEVOLUCAO JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA "
    "= "
    "I.SEQUENCIAL_NOTA_SAIDA LEFT JOIN KORVA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO "
    "LEFT JOIN "
    "KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "JOIN KORVA_VEN.ITEM_GRUPO_ICMS G ON G.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND "
    "G.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(PE.SEQUENCIAL_CATEGORIA_PEDIDO, N.SEQUENCIAL_CATEGORIA) AND "
    "NVL(G.REGIAO, ' ') = NVL(C.REGIAO, ' ')\n"
    "WHERE :TIPO = 'DS' AND DV.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TRIM(G.OBSERVACAO) IS NOT NULL";

// Totals the producer notes of the order for the note's property, limited to the species that
// appear on the note. The -1 on both sides makes a missing property match a missing one. As a
// plain aggregate it returns one row even when nothing matches, with a NULL sum.
const char* const Q_TotalNFP =
    "SELECT /*PRG #8110*/ 'Total NFP.: ' || TRIM(TO_CHAR(SUM(NP.VALOR_TOTAL), '999G999G999D99')) || ';' "
    "OBSERVACAO\n"
    "FROM KORVA_PEC.NOTA_FISCAL_PRODUTOR NP\n"
    "WHERE NP.ID_ORDEM_COMPRA_GADO = :ORDEM AND NVL(NP.ID_PROPRIEDADE_RURAL, -1) = NVL(:PROPRIEDADE, -1)\n"
    "  AND NP.ID_ESPECIE IN (SELECT NE.ID_ESPECIE FROM KORVA_PEC.NOTA_ENTRADA_ESPECIE NE WHERE "
    "NE.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";

// One row per payment of the settlement, in order of due date; the leading blank and the closing
// semicolon let the rows be joined directly into one remark.
const char* const Q_NPR =
    "SELECT /*PRG #8110*/ ' Vlr.: ' || TRIM(TO_CHAR(AF.VALOR, '999G999G999D99')) || ' Venc.: ' || "
    "TO_CHAR(AF.DATA_VENCIMENTO, 'DD/MM/YYYY') || ';' OBSERVACAO\n"
    "FROM KORVA_PEC.ACERTO_FORMA_PAGAMENTO AF WHERE AF.ID_ACERTO = :ACERTO ORDER BY AF.DATA_VENCIMENTO";

// One row per title, each repeating the invoice totals through window sums, so header and
// instalments come from a single read. A single title of 1000.00 with 2 percent gives VDESC
// '20.00' and VLIQ '980.00'; no percentage leaves VDESC blank. Values in an index are converted at
// the issue date, or by 1 without one. A title linked only to the order counts when its link names
// no note, and titles of representatives with commission type 'R' are left out.
const char* const Q_Titulo =
    "SELECT /*PRG #8110*/ :NFAT NFAT, TO_CHAR(SUM(X.VALOR) OVER (), 'FM999999999999990.00') VORIG,\n"
    "       DECODE(SUM(X.PERCENTUAL_DESCONTO) OVER (), 0, ' ', TO_CHAR(SUM(X.VALOR) OVER () * "
    "SUM(X.PERCENTUAL_DESCONTO) "
    "OVER () / 100, 'FM999999999999990.00')) VDESC,\n"
    "       TO_CHAR(SUM(X.VALOR) OVER () - SUM(X.VALOR) OVER () * SUM(X.PERCENTUAL_DESCONTO) OVER () / 100, "
    "'FM999999999999990.00') VLIQ,\n"
    "       X.NUMERO_TITULO NDUP, TO_CHAR(X.VENCIMENTO, 'YYYY-MM-DD') DVENC, TO_CHAR(X.VALOR, "
    "'FM999999999999990.00') VDUP\n"
    "FROM (SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, NVL(T.PERCENTUAL_DESCONTO, 0) "
    "PERCENTUAL_DESCONTO,\n"
    "             T.VALOR * NVL(KORVA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO), 1) VALOR,\n"
    "             CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE "
    "T.DATA_VENCIMENTO END "
    "VENCIMENTO\n"
    "        FROM KORVA_FIN.TITULO_RECEBER T\n"
    "        JOIN KORVA_VEN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE AND "
    "NVL(RP.COMPOSICAO_COMISSAO, ' ') <> 'R'\n"
    "        LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
    "       WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM "
    "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "                                      JOIN KORVA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = "
    ":SEQUENCIAL_NOTA\n"
    "                                     WHERE RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "                                        OR (RT.SEQUENCIAL_NOTA_SAIDA IS NULL AND RT.SEQUENCIAL_PEDIDO = "
    "N.SEQUENCIAL_PEDIDO))) X\n"
    "ORDER BY X.VENCIMENTO, X.NUMERO_TITULO";

// The settings of one company. There is no row when it has no parameters, so the reader needs its
// own defaults.
const char* const Q_Parametros =
    "SELECT PASTA_DESTINO_NFE, IDENTIFICACAO_AMBIENTE_NFE, TRIM(IP_NFE) IP_NFE, TRIM(PORTA_NFE) PORTA_NFE, "
    "TIPO_EMISSOR, IMPRIME_DANFE_CONFERENCIA FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA";

}  // namespace nfe
