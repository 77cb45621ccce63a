-- A database's definitions as db2look writes them out: the CLP header, schema and sequence,
-- tables with array and XML columns, remarks, keys, indexes with their clauses, a view over an XML
-- column, the path and schema settings, and the authorization statements. Each case is one text.
@@@@
-- This CLP file was created using DB2LOOK Version "11.5"
-- Timestamp: Tue 15 Dec 2026 09:12:44 PM UTC
-- Database Name: SHOPDB
-- Database Manager Version: DB2/LINUXX8664 Version 11.5.8.0
-- Database Codepage: 1208

CONNECT TO SHOPDB;

------------------------------------------------
-- DDL Statements for Schema "SHOP"
------------------------------------------------

CREATE SCHEMA "SHOP    ";

------------------------------------------------
-- DDL Statements for Sequences
------------------------------------------------

CREATE SEQUENCE "SHOP    "."ORDER_SEQ" AS INTEGER
	MINVALUE 1 MAXVALUE 2147483647
	START WITH 1 INCREMENT BY 1
	CACHE 20 NO CYCLE NO ORDER;

------------------------------------------------
-- DDL Statements for Table "SHOP    "."CUSTOMER"
------------------------------------------------

CREATE TABLE "SHOP    "."CUSTOMER"  (
		  "CUST_ID" INTEGER NOT NULL ,
		  "NAME" VARCHAR(120 OCTETS) NOT NULL ,
		  "TAGS" VARCHAR(20) ARRAY[10] ,
		  "SCORES" INTEGER [5] ,
		  "CREATED" TIMESTAMP NOT NULL WITH DEFAULT CURRENT TIMESTAMP )
		 IN "USERSPACE1"
		 ORGANIZE BY ROW;

COMMENT ON TABLE "SHOP    "."CUSTOMER" IS 'One row per customer';

COMMENT ON COLUMN "SHOP    "."CUSTOMER"."NAME" IS 'Name as printed on invoices';

COMMENT ON "SHOP    "."CUSTOMER" ("CUST_ID" IS 'Surrogate key', "CREATED" IS 'Row creation time');

-- DDL Statements for Primary Key on Table "SHOP    "."CUSTOMER"

ALTER TABLE "SHOP    "."CUSTOMER"
	ADD CONSTRAINT "PK_CUSTOMER" PRIMARY KEY
		("CUST_ID");

-- DDL Statements for Indexes on Table "SHOP    "."CUSTOMER"

SET SYSIBM.NLS_STRING_UNITS = 'SYSTEM';

CREATE INDEX "SHOP    "."IX_CUST_NAME" ON "SHOP    "."CUSTOMER"
		("NAME" ASC, "CREATED" DESC)
		COMPRESS NO
		INCLUDE NULL KEYS ALLOW REVERSE SCANS;

CREATE UNIQUE INDEX "SHOP    "."UX_CUST" ON "SHOP    "."CUSTOMER"
		("CUST_ID" ASC)
		INCLUDE ("NAME")
		PCTFREE 10 MINPCTUSED 10
		COLLECT SAMPLED DETAILED STATISTICS;

@@@@
------------------------------------------------
-- DDL Statements for Table "SHOP    "."ORDERS"
------------------------------------------------

CREATE TABLE "SHOP    "."ORDERS"  (
		  "ORDER_ID" BIGINT NOT NULL ,
		  "CUST_ID" INTEGER NOT NULL ,
		  "TOTAL" DECIMAL(12,2) NOT NULL WITH DEFAULT 0 ,
		  "DOC" XML )
		 IN "USERSPACE1"
		 ORGANIZE BY ROW;

ALTER TABLE "SHOP    "."ORDERS"
	ADD CONSTRAINT "FK_ORD_CUST" FOREIGN KEY
		("CUST_ID")
	REFERENCES "SHOP    "."CUSTOMER"
		("CUST_ID")
	ON DELETE CASCADE
	ON UPDATE RESTRICT
	ENFORCED
	ENABLE QUERY OPTIMIZATION;

------------------------------------------------
-- DDL Statements for Views
------------------------------------------------
SET CURRENT SCHEMA = "SHOP    ";
SET CURRENT PATH = "SYSIBM","SYSFUN","SYSPROC","SYSIBMADM","SHOP";
CREATE VIEW SHOP.ORDER_ITEMS AS
SELECT o.order_id, x.sku, x.qty
  FROM shop.orders o,
       XMLTABLE('$d/order/item' PASSING o.doc AS "d"
                COLUMNS sku VARCHAR(20) PATH '@sku',
                        qty INTEGER PATH 'qty') AS x;

SET CURRENT SCHEMA = "DB2INST1";
SET CURRENT PATH = "SYSIBM","SYSFUN","SYSPROC","SYSIBMADM","DB2INST1";

@@@@
------------------------------------------------
-- Authorization statements on tables/views
------------------------------------------------

GRANT CONTROL ON TABLE "SHOP    "."CUSTOMER" TO USER "APPADM";

GRANT ALTER ON TABLE "SHOP    "."CUSTOMER" TO USER "APPADM" WITH GRANT OPTION;

GRANT SELECT, INSERT, UPDATE, DELETE ON TABLE "SHOP    "."ORDERS" TO ROLE "CLERK";

GRANT SELECT ON TABLE "SHOP    "."ORDER_ITEMS" TO PUBLIC;

GRANT INDEX ON TABLE "SHOP    "."CUSTOMER" TO GROUP "DBA";

GRANT CONTROL ON INDEX "SHOP    "."IX_CUST_NAME" TO USER "APPADM";

GRANT USAGE ON SEQUENCE "SHOP    "."ORDER_SEQ" TO PUBLIC;

GRANT EXECUTE ON PROCEDURE "SHOP    "."ADD_ORDER" TO ROLE "CLERK";

GRANT DBADM, CREATETAB, BINDADD, CONNECT ON DATABASE TO USER "APPADM";

GRANT CREATEIN, ALTERIN ON SCHEMA "SHOP    " TO USER "APPADM";

REVOKE INSERT ON TABLE "SHOP    "."ORDERS" FROM ROLE "CLERK";

COMMIT WORK;

CONNECT RESET;

TERMINATE;
