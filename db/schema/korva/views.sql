-- KORVA: the views (made once every schema's tables exist).

-- The data dictionary as the windows read it: owner, table and column names in upper case.
CREATE VIEW IF NOT EXISTS ALL_TAB_COLUMNS AS
SELECT UPPER(SUBSTR(M.NAME, 1, INSTR(M.NAME, '.') - 1)) OWNER, UPPER(SUBSTR(M.NAME, INSTR(M.NAME, '.') + 1)) TABLE_NAME,
       UPPER(P.NAME) COLUMN_NAME, P.TYPE DATA_TYPE, P.CID + 1 COLUMN_ID
  FROM SQLITE_MASTER M, PRAGMA_TABLE_INFO(M.NAME) P
 WHERE M.TYPE IN ('table', 'view') AND INSTR(M.NAME, '.') > 0;

-- The database's sequences by owner and name, as the windows check a sequence named in a parameter.
CREATE VIEW IF NOT EXISTS ALL_SEQUENCES AS
SELECT UPPER(SUBSTR(NAME, 1, INSTR(NAME, '.') - 1)) SEQUENCE_OWNER, UPPER(SUBSTR(NAME, INSTR(NAME, '.') + 1)) SEQUENCE_NAME
  FROM SYS_SEQUENCES WHERE INSTR(NAME, '.') > 0;
